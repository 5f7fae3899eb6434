// LuaFrame: reading arguments from and pushing results onto the Lua stack (see lua_frame.h).
// Every read checks the slot and throws BindingError in Lua's wording; nothing here raises a Lua
// error (this runs inside a trampoline's try).

#include "lua_frame.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/type_variant.h"
#include "lua_box.h"

namespace script::detail {

// Only the address matters: Backend compares the pointer it is given with this one, so the value 0
// is never read.
const char kLuaFrameTag = 0;

namespace {

constexpr int kMaxVariantDepth = 32;

// Tests whether d may be cast to an int64 within [min, max]. Casting INT64_MAX to double rounds it
// up to 2^63, so a plain <= would let 2^63 through, and converting that to int64 is undefined. NaN
// fails both comparisons and so counts as out of range.
bool InRange(double d, std::int64_t min, std::int64_t max) {
  // INT64_MAX has no exact double; 2^63 is the first value past it.
  const bool belowMax = max == INT64_MAX ? d < 9223372036854775808.0 : d <= static_cast<double>(max);
  return d >= static_cast<double>(min) && belowMax;
}

// Declared ahead because ReadTable and ReadVariantAt call each other for nested tables.
engine::Variant ReadVariantAt(lua_State* L, int index, int depth);

// Needs a positive index: the pushes below would make a negative one point at another slot.
engine::Variant ReadTable(lua_State* L, int index, int depth) {
  // The outermost value has depth 0, so 33 tables inside one another are read and the 34th throws.
  // This also ends the recursion for a table that contains itself.
  if (depth > kMaxVariantDepth) throw engine::BindingError("table nested too deeply");
  // Counting the keys tells lists from maps. {10, 20, 30} has length 3 and 3 keys and becomes a
  // list; {10, 20, x = 1} has length 2 but 3 keys and becomes a map with the keys "1", "2" and
  // "x". An empty table becomes an empty map.
  const std::size_t n = lua_objlen(L, index);
  std::size_t keys = 0;
  lua_pushnil(L);
  while (lua_next(L, index)) {
    ++keys;
    lua_pop(L, 1);
  }
  if (n > 0 && keys == n) {
    engine::Variant::List list;
    list.reserve(n);
    for (std::size_t k = 1; k <= n; ++k) {
      lua_rawgeti(L, index, static_cast<int>(k));
      list.push_back(ReadVariantAt(L, lua_gettop(L), depth + 1));
      lua_pop(L, 1);
    }
    return engine::Variant(std::move(list));
  }
  engine::Variant::Map map;
  lua_pushnil(L);
  while (lua_next(L, index)) {
    // Copy the key before converting it, so lua_next still sees the original.
    lua_pushvalue(L, -2);
    // The stack now holds the original key, its value and the key's copy, so the value sits at
    // keyIndex - 1.
    const int keyIndex = lua_gettop(L);
    const int keyType = lua_type(L, keyIndex);
    if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER) {
      // Drops the copy, the value and the original key, which leaves the stack as it was before
      // the loop.
      lua_pop(L, 3);
      throw engine::BindingError("table keys must be strings or numbers");
    }
    std::size_t len = 0;
    const char* key = lua_tolstring(L, keyIndex, &len);
    // Entries are appended without looking for duplicates: the number 1 and the string "1" as keys
    // of one table give two entries named "1".
    map.emplace_back(std::string(key, len), ReadVariantAt(L, keyIndex - 1, depth + 1));
    // Removes the copy and the value but leaves the original key, from which lua_next goes on.
    lua_pop(L, 2);
  }
  return engine::Variant(std::move(map));
}

engine::Variant ReadVariantAt(lua_State* L, int index, int depth) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return {};
    case LUA_TBOOLEAN: return engine::Variant(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER: {
      const double d = lua_tonumber(L, index);
      // Whole numbers become Integer and the rest stay Number: 3.0 gives the integer 3, while 2.5,
      // 1e300, infinity and NaN remain doubles.
      if (d == std::trunc(d) && InRange(d, INT64_MIN, INT64_MAX)) return engine::Variant(static_cast<std::int64_t>(d));
      return engine::Variant(d);
    }
    case LUA_TSTRING: {
      std::size_t len = 0;
      const char* s = lua_tolstring(L, index, &len);
      return engine::Variant(std::string(s, len));
    }
    case LUA_TTABLE: return ReadTable(L, index, depth);
    case LUA_TUSERDATA:
      // Userdata that is no box leaves the switch and ends in the throw below, while a dead box
      // reads as nil.
      if (BoxHeader* b = ToBox(L, index)) {
        switch (b->kind) {
          case BoxKind::Object: return engine::Variant(BoxRef(b));
          // The variant shares ownership with the box here; a Value box is copied instead, so
          // later changes to the script's value do not reach the variant.
          case BoxKind::Shared: return engine::Variant(engine::InstanceValue{b->cls, BoxShared(b)});
          case BoxKind::Value: return engine::Variant(engine::InstanceValue{b->cls, b->cls->Copy(Payload(b))});
          case BoxKind::Dead: return {};
        }
      }
      break;
    default: break;
  }
  throw engine::BindingError(std::string(luaL_typename(L, index)) + " values cannot be converted");
}

}  // namespace

engine::Variant ReadVariant(lua_State* L, int index) { return ReadVariantAt(L, index, 0); }

void PushVariant(lua_State* L, const engine::Variant& value) {
  using K = engine::Variant::Kind;
  switch (value.GetKind()) {
    case K::Nil: lua_pushnil(L); return;
    case K::Bool: lua_pushboolean(L, value.AsBool()); return;
    // Lua gets a double, so integers beyond 2^53 in magnitude may be rounded.
    case K::Integer: lua_pushnumber(L, static_cast<lua_Number>(value.AsInteger())); return;
    case K::Number: lua_pushnumber(L, value.AsNumber()); return;
    case K::String: lua_pushlstring(L, value.AsString().data(), value.AsString().size()); return;
    case K::List: {
      const auto& list = value.AsList();
      // Room for the table and one element; a nested list or map checks for its own slots when the
      // recursion reaches it.
      if (!lua_checkstack(L, 2)) throw engine::BindingError("stack overflow");
      lua_createtable(L, static_cast<int>(list.size()), 0);
      int k = 0;
      for (const auto& e : list) {
        PushVariant(L, e);
        // A nil element still uses up its position, so the elements after it keep their indices.
        lua_rawseti(L, -2, ++k);
      }
      return;
    }
    case K::Map: {
      const auto& map = value.AsMap();
      // Room for the table, a key and its value at the same time.
      if (!lua_checkstack(L, 3)) throw engine::BindingError("stack overflow");
      lua_createtable(L, 0, static_cast<int>(map.size()));
      for (const auto& [key, e] : map) {
        lua_pushlstring(L, key.data(), key.size());
        PushVariant(L, e);
        lua_rawset(L, -3);
      }
      return;
    }
    case K::Object: {
      engine::Object* o = value.AsObject().Get();
      // A reference whose object is gone, or an object for which no class is found, is pushed as
      // nil.
      const engine::ClassInfo* cls = o ? engine::TypeRegistry::Global().ClassOfObject(*o, engine::ClassOfOrNull<engine::Object>()) : nullptr;
      if (!cls) {
        lua_pushnil(L);
        return;
      }
      PushObject(L, *cls, o);
      return;
    }
    case K::Instance: {
      const auto& inst = value.AsInstance();
      if (!inst.cls || !inst.object) {
        lua_pushnil(L);
        return;
      }
      // Mirrors ReadVariantAt: value classes reach the script as a copy, other classes as a
      // further owner of the same object.
      if (inst.cls->Kind() == engine::ClassKind::Value)
        PushValueCopy(L, *inst.cls, inst.object.get());
      else
        PushShared(L, *inst.cls, inst.object);
      return;
    }
  }
}

// Never throws. A missing argument gives None and an explicit nil gives Nil, so callers can tell
// the two apart.
engine::ArgKind LuaFrame::KindOf(int index) const {
  const int i = StackIndex(index);
  if (!i) return engine::ArgKind::None;
  switch (lua_type(L_, i)) {
    case LUA_TNONE: return engine::ArgKind::None;
    case LUA_TNIL: return engine::ArgKind::Nil;
    case LUA_TBOOLEAN: return engine::ArgKind::Bool;
    case LUA_TNUMBER: return engine::ArgKind::Number;
    case LUA_TSTRING: return engine::ArgKind::String;
    case LUA_TTABLE: return engine::ArgKind::Table;
    case LUA_TFUNCTION: return engine::ArgKind::Function;
    case LUA_TUSERDATA: return ToBox(L_, i) ? engine::ArgKind::Instance : engine::ArgKind::Other;
    default: return engine::ArgKind::Other;
  }
}

const engine::ClassInfo* LuaFrame::ClassOf(int index) const {
  const int i = StackIndex(index);
  BoxHeader* b = i ? ToBox(L_, i) : nullptr;
  return b ? b->cls : nullptr;
}

// Stricter than Lua's own truth test: nil or a missing argument is false, but a number or a string
// is an error.
bool LuaFrame::ToBool(int index) {
  const int i = StackIndex(index);
  const int t = i ? lua_type(L_, i) : LUA_TNONE;
  if (t == LUA_TBOOLEAN) return lua_toboolean(L_, i) != 0;
  if (t == LUA_TNIL || t == LUA_TNONE) return false;
  TypeError(index, "boolean");
}

double LuaFrame::ToNumber(int index) {
  const int i = StackIndex(index);
  if (!i) TypeError(index, "number");
  // One call for the common case: only a 0 needs asking whether it was a number at all.
  const double d = lua_tonumber(L_, i);
  // lua_tonumber returns 0 for whatever it cannot convert. "12" reads as 12 and "0" passes this
  // test as a real zero, while "abc", nil or a table raises the type error.
  if (d == 0 && !lua_isnumber(L_, i)) TypeError(index, "number");
  return d;
}

std::int64_t LuaFrame::ToInteger(int index, std::int64_t min, std::int64_t max) {
  // The fraction is cut off before the range test. With a range of 0 to 255, 255.9 gives 255 and
  // -0.5 gives 0, but 256 is refused, as is NaN.
  const double d = std::trunc(ToNumber(index));
  if (!InRange(d, min, max)) ArgError(index, "number out of range");
  return static_cast<std::int64_t>(d);
}

std::string_view LuaFrame::ToString(int index) {
  const int i = StackIndex(index);
  const int t = i ? lua_type(L_, i) : LUA_TNONE;
  if (t != LUA_TSTRING && t != LUA_TNUMBER) TypeError(index, "string");
  std::size_t len = 0;
  // Converts a number in its stack slot, so the argument is a string from then on, for KindOf too.
  // The returned view points into Lua's memory and holds only while the string stays on the stack.
  const char* s = lua_tolstring(L_, i, &len);
  return {s, len};
}

void* LuaFrame::ToInstance(int index, const engine::ClassInfo& cls, bool nullable) {
  const int i = StackIndex(index);
  const int t = i ? lua_type(L_, i) : LUA_TNONE;
  if (t == LUA_TNIL || t == LUA_TNONE) {
    if (!nullable) TypeError(index, cls.ShortName());
    return nullptr;
  }
  BoxHeader* b = ToBox(L_, i);
  // The class is tested before the object's presence, so a box of the wrong class is a type error
  // even if its object is gone.
  if (!b || !b->cls->IsA(cls)) TypeError(index, cls.ShortName());
  void* p = BoxInstance(b, cls);
  // A box without a live object is an error only for a non-nullable parameter; a nullable one
  // receives null, just as for nil.
  if (!p && !nullable) ArgError(index, "attempt to use a destroyed " + std::string(b->cls->ShortName()));
  return p;
}

std::shared_ptr<void> LuaFrame::ToShared(int index, const engine::ClassInfo& cls, bool nullable) {
  void* p = ToInstance(index, cls, nullable);
  if (!p) return nullptr;
  // A non-null p means ToInstance has already found a box here, so b needs no test.
  BoxHeader* b = ToBox(L_, StackIndex(index));
  // Shares the box's ownership count but points at p, the address that fits cls, which may differ
  // from that of the derived object.
  if (b->kind == BoxKind::Shared) return std::shared_ptr<void>(BoxShared(b), p);
  if (b->kind == BoxKind::Value) {
    std::shared_ptr<void> copy = b->cls->Copy(Payload(b));
    // The upcast starts from the copy, because p still points at the payload inside the box.
    return std::shared_ptr<void>(copy, b->cls->UpcastTo(copy.get(), cls));
  }
  ArgError(index, "an engine object cannot be shared");
}

std::shared_ptr<engine::ScriptCallable> LuaFrame::ToCallable(int index, bool nullable) {
  const int i = StackIndex(index);
  const int t = i ? lua_type(L_, i) : LUA_TNONE;
  if ((t == LUA_TNIL || t == LUA_TNONE) && nullable) return nullptr;
  if (t != LUA_TFUNCTION) TypeError(index, "function");
  return MakeCallable(L_, i);
}

engine::Variant LuaFrame::ToVariant(int index) {
  const int i = StackIndex(index);
  if (!i) return {};
  try {
    return ReadVariant(L_, i);
  } catch (const engine::BindingError& e) {
    // Adds the argument's position to the message: a function passed first to 'f' gives "bad
    // argument #1 to 'f' (function values cannot be converted)".
    ArgError(index, e.what());
  }
}

std::size_t LuaFrame::ListSize(int index) {
  const int i = StackIndex(index);
  if (!i || lua_type(L_, i) != LUA_TTABLE) TypeError(index, "table");
  return lua_objlen(L_, i);
}

int LuaFrame::ListElement(int index, std::size_t k) {
  if (!lua_checkstack(L_, 2)) ArgError(index, "stack overflow");
  lua_rawgeti(L_, StackIndex(index), static_cast<int>(k + 1));
  // k counts from 0 and Lua from 1. The result names the new stack slot: with the element at slot
  // 7 it is 1048576 + 7, which StackIndex turns back into 7, so the reading methods, this one
  // included, work on elements too. PopElement must follow before anything else is left on top.
  return kElementBase + lua_gettop(L_);
}

void LuaFrame::PopElement() { lua_pop(L_, 1); }

void LuaFrame::PushObject(const engine::ClassInfo& cls, engine::Object* object) { detail::PushObject(L_, cls, object); }

void LuaFrame::PushShared(const engine::ClassInfo& cls, std::shared_ptr<void> object) {
  // The hinted metatable is passed on only if cls is the hinted class; otherwise MetatableFor
  // gives 0.
  detail::PushShared(L_, cls, std::move(object), MetatableFor(cls));
}

void LuaFrame::PushCopy(const engine::ClassInfo& cls, const void* value) {
  PushValueCopy(L_, cls, value, MetatableFor(cls));
}

void LuaFrame::PushCallable(std::shared_ptr<engine::ScriptCallable> callable) {
  if (!callable) return lua_pushnil(L_);
  detail::PushCallable(L_, *callable);
}

void LuaFrame::PushVariant(const engine::Variant& value) { detail::PushVariant(L_, value); }

// Opens a list that closes itself after n appends. For {{1, 2}, {}} the calls are BeginList(2),
// BeginList(2), two pushes each followed by AppendToList, AppendToList for the full inner list,
// BeginList(0), and a last AppendToList.
void LuaFrame::BeginList(std::size_t n) {
  if (listDepth_ == kMaxListDepth || !lua_checkstack(L_, 3)) throw engine::BindingError("lists nested too deeply");
  lua_createtable(L_, static_cast<int>(n), 0);
  listFill_[listDepth_] = 0;
  listSize_[listDepth_] = n;
  ++listDepth_;
  // A list of size 0 gets no append that could close it, so it is closed at once.
  CloseFullLists();
}

void LuaFrame::AppendToList() {
  // The value just pushed goes into the innermost open list, right below it.
  lua_rawseti(L_, -2, static_cast<int>(++listFill_[listDepth_ - 1]));
  CloseFullLists();
}

void LuaFrame::CloseFullLists() {
  // A list with all its elements is a plain value again: the next AppendToList puts it into the
  // list around it.
  while (listDepth_ > 0 && listFill_[listDepth_ - 1] == listSize_[listDepth_ - 1]) --listDepth_;
}

void LuaFrame::ArgError(int index, std::string_view what) {
  // Indices count from 0 here, but the message counts from 1 as Lua does.
  throw engine::BindingError("bad argument #" + std::to_string(index + 1) + " to '" + name_ + "' (" +
                             std::string(what) + ")");
}

void LuaFrame::TypeError(int index, std::string_view expected) {
  const int i = StackIndex(index);
  // StackIndex gives 0 for a missing argument, which is no valid stack slot, so it is tested
  // before Lua is asked for a type.
  const char* got = i && lua_type(L_, i) != LUA_TNONE ? TypeNameAt(L_, i) : "no value";
  ArgError(index, std::string(expected) + " expected, got " + got);
}

}  // namespace script::detail
