// Boxes: making them, caching them by identity, and collecting them (see lua_box.h).

#include "lua_box.h"

#include <new>
#include <string>

#include "lua_state.h"

namespace script::detail {

namespace {

// Pushes a new weak-valued table.
void PushWeakTable(lua_State* L) {
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
}

BoxHeader* NewBox(lua_State* L, const engine::ClassInfo& cls, BoxKind kind, std::size_t payloadSize) {
  auto* b = static_cast<BoxHeader*>(lua_newuserdata(L, kPayloadOffset + payloadSize));
  b->magic = kBoxMagic;
  b->cls = &cls;
  b->kind = kind;
  return b;
}

}  // namespace

void CreateBoxCaches(lua_State* L) {
  StateCore& core = CoreOf(L);
  PushWeakTable(L);
  core.objectCacheRef = NewRef(L);
  PushWeakTable(L);
  core.sharedCacheRef = NewRef(L);
}

void SetClassMetatable(lua_State* L, const engine::ClassInfo& cls) {
  lua_pushlightuserdata(L, const_cast<engine::ClassInfo*>(&cls));
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

const engine::ClassInfo& PushClassMetatable(lua_State* L, const engine::ClassInfo& cls) {
  for (const engine::ClassInfo* c = &cls; c; c = c->Base()) {
    lua_pushlightuserdata(L, const_cast<engine::ClassInfo*>(c));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return *c;
    lua_pop(L, 1);
  }
  throw engine::BindingError("the class '" + cls.FullName() + "' is not exported to this script state");
}

void PushObject(lua_State* L, const engine::ClassInfo& staticCls, engine::Object* object) {
  if (!object || !object->IsAlive()) {
    lua_pushnil(L);
    return;
  }
  StateCore& core = CoreOf(L);
  const engine::InstanceId id = object->GetInstanceID();
  lua_rawgeti(L, LUA_REGISTRYINDEX, core.objectCacheRef);
  lua_rawgeti(L, -1, id);
  if (lua_type(L, -1) == LUA_TUSERDATA) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  const engine::ClassInfo* dynamic = engine::TypeRegistry::Global().ClassOfObject(*object, &staticCls);
  // A dynamic class that is not an engine object class cannot hold this object; keep the static one.
  if (dynamic->Kind() != engine::ClassKind::EngineObject) dynamic = &staticCls;
  const engine::ClassInfo& exported = PushClassMetatable(L, *dynamic);  // cache, mt
  BoxHeader* b = NewBox(L, exported, BoxKind::Object, sizeof(engine::Ref<engine::Object>));
  ::new (Payload(b)) engine::Ref<engine::Object>(object);
  lua_insert(L, -2);  // cache, box, mt
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawseti(L, -3, id);
  lua_remove(L, -2);
}

void PushShared(lua_State* L, const engine::ClassInfo& cls, std::shared_ptr<void> object, int metatable) {
  if (!object) {
    lua_pushnil(L);
    return;
  }
  StateCore& core = CoreOf(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, core.sharedCacheRef);
  lua_pushlightuserdata(L, object.get());
  lua_rawget(L, -2);
  if (BoxHeader* cached = ToBox(L, -1); cached && cached->kind == BoxKind::Shared && cached->cls->IsA(cls)) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  const engine::ClassInfo& exported = metatable != 0 ? cls : PushClassMetatable(L, cls);
  void* key = object.get();
  BoxHeader* b = NewBox(L, exported, BoxKind::Shared, sizeof(std::shared_ptr<void>));
  ::new (Payload(b)) std::shared_ptr<void>(std::move(object));
  if (metatable != 0)
    lua_pushvalue(L, metatable);
  else
    lua_insert(L, -2);
  lua_setmetatable(L, -2);
  lua_pushlightuserdata(L, key);
  lua_pushvalue(L, -2);
  lua_rawset(L, -4);
  lua_remove(L, -2);
}

void PushValueCopy(lua_State* L, const engine::ClassInfo& cls, const void* value, int metatable) {
  const engine::ValueOps& ops = cls.Value();
  if (!ops.copyConstruct) throw engine::BindingError("'" + cls.FullName() + "' cannot be copied");
  if (ops.align > kMaxPayloadAlign)
    throw engine::BindingError("'" + cls.FullName() + "' needs a stricter alignment than a script value gives");
  // The metatable first: a class that is not exported throws before anything is made.
  if (metatable == 0) PushClassMetatable(L, cls);
  BoxHeader* b = NewBox(L, cls, BoxKind::Value, ops.size);
  ops.copyConstruct(Payload(b), value);
  if (metatable != 0)
    lua_pushvalue(L, metatable);
  else
    lua_insert(L, -2);
  lua_setmetatable(L, -2);
}

int CollectBox(lua_State* L) {
  BoxHeader* b = ToBox(L, 1);
  if (!b) return 0;
  switch (b->kind) {
    case BoxKind::Object: BoxRef(b).~Ref(); break;
    case BoxKind::Shared: BoxShared(b).~shared_ptr(); break;
    case BoxKind::Value:
      if (b->cls->Value().destroy) b->cls->Value().destroy(Payload(b));
      break;
    case BoxKind::Dead: break;
  }
  // A box reached again after collection (a finaliser can resurrect it) reads as destroyed.
  b->kind = BoxKind::Dead;
  return 0;
}

const char* TypeNameAt(lua_State* L, int index) {
  if (BoxHeader* b = ToBox(L, index)) return b->cls->FullName().c_str();
  return luaL_typename(L, index);
}

}  // namespace script::detail
