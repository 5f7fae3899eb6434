// Export of registered classes to a Lua state, and the trampolines their members run through.
// See lua_export.h for the shape of what scripts see.
//
// Every lua_CFunction here is detail::Trampoline<Inner>: Inner may throw (bad arguments, a destroyed
// object, a C++ exception from the member); the trampoline raises the Lua error afterwards.

#include "lua_export.h"

#include <cstdio>
#include <string>

#include "engine/core/object.h"
#include "lua_box.h"
#include "lua_frame.h"
#include "lua_state.h"

namespace script::detail {

namespace {

using engine::BindingError;
using engine::ClassInfo;
using engine::MethodInfo;
using engine::Operator;
using engine::Overload;
using engine::PropertyInfo;

[[noreturn]] void ThrowDestroyed(const BoxHeader* b) {
  throw BindingError("attempt to use a destroyed " + std::string(b->cls->ShortName()));
}

const Overload& PickOverload(const MethodInfo& m, LuaFrame& frame) {
  return m.overloads.size() == 1 ? m.overloads.front() : engine::ResolveOverload(m, frame);
}

// The instance a member of `owner` runs on: the box at index 1, checked.
void* SelfFor(lua_State* L, const ClassInfo& owner, const std::string& member) {
  BoxHeader* b = ToBox(L, 1);
  if (!b || !b->cls->IsA(owner))
    throw BindingError("calling '" + member + "' on bad self (" + std::string(owner.ShortName()) + " expected, got " +
                       (lua_type(L, 1) == LUA_TNONE ? "no value" : TypeNameAt(L, 1)) + ")");
  void* self = BoxInstance(b, owner);
  if (!self) ThrowDestroyed(b);
  return self;
}

// ---- members ----

int MethodCallInner(lua_State* L) {
  const auto* m = static_cast<const MethodInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  void* self = nullptr;
  int base = 1;
  if (!m->isStatic) {
    self = SelfFor(L, *m->owner, m->name);
    base = 2;
  }
  LuaFrame frame(L, base, m->name.c_str());
  const Overload& o = PickOverload(*m, frame);
  const int top = lua_gettop(L);
  o.invoke(o.fn, self, frame);
  return lua_gettop(L) - top;
}

int ConstructorInner(lua_State* L) {
  // (class table, arguments...)
  const auto* m = static_cast<const MethodInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  LuaFrame frame(L, 2, m->name.c_str());
  const Overload& o = PickOverload(*m, frame);
  const int top = lua_gettop(L);
  o.invoke(o.fn, nullptr, frame);
  return lua_gettop(L) - top;
}

int OperatorInner(lua_State* L) {
  const auto* m = static_cast<const MethodInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  const int arity = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
  LuaFrame frame(L, 1, arity, m->name.c_str());
  const Overload& o = PickOverload(*m, frame);
  const int top = lua_gettop(L);
  o.invoke(o.fn, nullptr, frame);
  return lua_gettop(L) - top;
}

// __index(box, key); upvalue 1: the class's flattened member table.
int InstanceIndexInner(lua_State* L) {
  BoxHeader* b = ToBox(L, 1);
  if (!b) throw BindingError("bad self for member access");
  if (IsDestroyed(b)) ThrowDestroyed(b);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_type(L, -1) != LUA_TLIGHTUSERDATA) return 1;  // a method, or nil
  const auto* p = static_cast<const PropertyInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  void* self = BoxInstance(b, *p->owner);
  LuaFrame frame(L, lua_gettop(L) + 1, 0, p->name.c_str());
  p->get(p->getFn, self, frame);
  return 1;
}

// __newindex(box, key, value)
int InstanceNewIndexInner(lua_State* L) {
  BoxHeader* b = ToBox(L, 1);
  if (!b) throw BindingError("bad self for member access");
  if (IsDestroyed(b)) ThrowDestroyed(b);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  const bool isProperty = lua_type(L, -1) == LUA_TLIGHTUSERDATA;
  const auto* p = isProperty ? static_cast<const PropertyInfo*>(lua_touserdata(L, -1)) : nullptr;
  const bool isMethod = lua_isfunction(L, -1);
  lua_pop(L, 1);
  if (!p) {
    const std::string key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : std::string("?");
    throw BindingError(isMethod ? "cannot assign to the method '" + std::string(b->cls->ShortName()) + "." + key + "'"
                                : "'" + std::string(b->cls->ShortName()) + "' has no field or property '" + key + "'");
  }
  if (!p->set) throw BindingError("'" + std::string(b->cls->ShortName()) + "." + p->name + "' is read-only");
  LuaFrame frame(L, 3, 1, p->name.c_str());
  p->set(p->setFn, BoxInstance(b, *p->owner), frame, 0);
  return 0;
}

// Class tables: __index(table, key) / __newindex(table, key, value); upvalue 1: the static
// properties (name -> PropertyInfo).
int StaticIndexInner(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_type(L, -1) != LUA_TLIGHTUSERDATA) return 1;
  const auto* p = static_cast<const PropertyInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  LuaFrame frame(L, lua_gettop(L) + 1, 0, p->name.c_str());
  p->get(p->getFn, nullptr, frame);
  return 1;
}

int StaticNewIndexInner(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) {
    const auto* p = static_cast<const PropertyInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!p->set) throw BindingError("'" + std::string(p->owner->ShortName()) + "." + p->name + "' is read-only");
    LuaFrame frame(L, 3, 1, p->name.c_str());
    p->set(p->setFn, nullptr, frame, 0);
    return 0;
  }
  lua_pop(L, 1);
  // Scripts may add their own fields to a class table.
  if (lua_isnil(L, 2) || (lua_type(L, 2) == LUA_TNUMBER && lua_tonumber(L, 2) != lua_tonumber(L, 2)))
    throw BindingError("table index is nil or NaN");
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 0;
}

int ToStringInner(lua_State* L) {
  BoxHeader* b = ToBox(L, 1);
  std::string text;
  if (!b) {
    text = "?";
  } else if (b->kind == BoxKind::Object || b->kind == BoxKind::Dead) {
    engine::Object* o = b->kind == BoxKind::Object ? BoxRef(b).Get() : nullptr;
    text = o ? o->GetName() + " (" + b->cls->FullName() + ")" : std::string(b->cls->ShortName()) + " (destroyed)";
  } else {
    char address[32];
    std::snprintf(address, sizeof address, "%p", BoxInstance(b, *b->cls));
    text = b->cls->FullName() + ": " + address;
  }
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

// ---- building the tables ----

// Pushes the table at `path` below the globals, making tables on the way (raw reads and writes: the
// tables on the way may be class tables with metatables).
void PushPathTable(lua_State* L, std::string_view path) {
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t dot = path.find('.', start);
    const std::string_view segment = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
    lua_pushlstring(L, segment.data(), segment.size());
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushlstring(L, segment.data(), segment.size());
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    } else if (!lua_istable(L, -1)) {
      lua_pop(L, 2);
      throw BindingError("cannot export '" + std::string(path) + "': '" + std::string(segment) +
                         "' is already a global of another kind");
    }
    lua_remove(L, -2);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
}

void PushMethodClosure(lua_State* L, const MethodInfo& m) {
  lua_pushlightuserdata(L, const_cast<MethodInfo*>(&m));
  lua_pushcclosure(L, &Trampoline<MethodCallInner>, 1);
}

void SetEnumTable(lua_State* L, const engine::EnumInfo& e) {
  // On the table at the top.
  lua_createtable(L, 0, static_cast<int>(e.values.size()));
  for (const auto& [name, value] : e.values) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_setfield(L, -2, name.c_str());
  }
  lua_setfield(L, -2, e.name.c_str());
}

void SetClosure(lua_State* L, const char* key, lua_CFunction fn, int upvalues) {
  // The metatable sits below the upvalues.
  lua_pushcclosure(L, fn, upvalues);
  lua_setfield(L, -2, key);
}

void ExportEnum(lua_State* L, const ClassInfo& cls) {
  PushPathTable(L, cls.FullName());
  for (const auto& [name, value] : cls.Enums().front().values) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_setfield(L, -2, name.c_str());
  }
  lua_pop(L, 1);
}

// ORDER Operator: metamethod names and arities.
struct OperatorSlot {
  Operator op;
  const char* event;
  int arity;
};
constexpr OperatorSlot kOperatorSlots[] = {
    {Operator::Add, "__add", 2}, {Operator::Sub, "__sub", 2}, {Operator::Mul, "__mul", 2},
    {Operator::Div, "__div", 2}, {Operator::Unm, "__unm", 1}, {Operator::Eq, "__eq", 2},
    {Operator::Lt, "__lt", 2},   {Operator::Le, "__le", 2},   {Operator::ToString, "__tostring", 1},
};
static_assert(std::size(kOperatorSlots) == static_cast<std::size_t>(Operator::Count));

void BuildInstanceMetatable(lua_State* L, const ClassInfo& cls, const std::vector<const ClassInfo*>& chain) {
  lua_newtable(L);  // mt
  lua_newtable(L);  // members
  for (const ClassInfo* c : chain) {
    for (const MethodInfo& m : c->Methods()) {
      if (m.isStatic) continue;
      lua_pushstring(L, m.name.c_str());
      PushMethodClosure(L, m);
      lua_rawset(L, -3);
    }
    for (const PropertyInfo& p : c->Properties()) {
      if (p.isStatic || !p.scriptVisible) continue;
      lua_pushstring(L, p.name.c_str());
      lua_pushlightuserdata(L, const_cast<PropertyInfo*>(&p));
      lua_rawset(L, -3);
    }
  }
  lua_pushvalue(L, -1);
  lua_setfield(L, -3, ".members");  // kept on the metatable for tools and tests
  lua_pushvalue(L, -1);             // mt, members, members
  lua_pushcclosure(L, &Trampoline<InstanceIndexInner>, 1);
  lua_setfield(L, -3, "__index");
  lua_pushcclosure(L, &Trampoline<InstanceNewIndexInner>, 1);
  lua_setfield(L, -2, "__newindex");

  for (const OperatorSlot& slot : kOperatorSlots) {
    const MethodInfo* m = cls.OperatorMethod(slot.op);
    if (!m) continue;
    lua_pushlightuserdata(L, const_cast<MethodInfo*>(m));
    lua_pushinteger(L, slot.arity);
    SetClosure(L, slot.event, &Trampoline<OperatorInner>, 2);
  }
  if (!cls.OperatorMethod(Operator::ToString)) SetClosure(L, "__tostring", &Trampoline<ToStringInner>, 0);
  const bool needsCollect = cls.Kind() != engine::ClassKind::Value || cls.Value().destroy != nullptr;
  if (needsCollect) SetClosure(L, "__gc", &CollectBox, 0);
  lua_pushstring(L, cls.FullName().c_str());
  lua_setfield(L, -2, "__name");
  SetClassMetatable(L, cls);
}

void BuildClassTable(lua_State* L, const ClassInfo& cls, const std::vector<const ClassInfo*>& chain) {
  PushPathTable(L, cls.FullName());  // ct
  lua_newtable(L);                   // ct, statics
  for (const ClassInfo* c : chain) {
    for (const MethodInfo& m : c->Methods()) {
      if (!m.isStatic) continue;
      PushMethodClosure(L, m);
      lua_setfield(L, -3, m.name.c_str());
    }
    for (const PropertyInfo& p : c->Properties()) {
      if (!p.isStatic) continue;
      lua_pushlightuserdata(L, const_cast<PropertyInfo*>(&p));
      lua_setfield(L, -2, p.name.c_str());
    }
    for (const engine::EnumInfo& e : c->Enums()) {
      lua_pushvalue(L, -2);
      SetEnumTable(L, e);
      lua_pop(L, 1);
    }
  }
  lua_newtable(L);  // ct, statics, cmt
  lua_pushvalue(L, -2);
  SetClosure(L, "__index", &Trampoline<StaticIndexInner>, 1);
  lua_pushvalue(L, -2);
  SetClosure(L, "__newindex", &Trampoline<StaticNewIndexInner>, 1);
  if (const MethodInfo* ctor = cls.Constructor()) {
    lua_pushlightuserdata(L, const_cast<MethodInfo*>(ctor));
    SetClosure(L, "__call", &Trampoline<ConstructorInner>, 1);
  }
  lua_setmetatable(L, -3);
  lua_pop(L, 2);
}

}  // namespace

void ExportClass(lua_State* L, const ClassInfo& cls) {
  if (cls.Kind() == engine::ClassKind::Enum) return ExportEnum(L, cls);
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = &cls; c; c = c->Base()) chain.insert(chain.begin(), c);
  BuildInstanceMetatable(L, cls, chain);
  BuildClassTable(L, cls, chain);
}

void ExportRegistry(lua_State* L) {
  for (const ClassInfo* cls : engine::TypeRegistry::Global().Classes()) ExportClass(L, *cls);
}

}  // namespace script::detail
