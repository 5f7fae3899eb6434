#pragma once
// The userdata that stand for registered instances ("boxes").
//
// Layout: a fixed header (a magic word, the instance's class, how it is held) followed by the
// payload: an engine::Ref<Object> for engine objects (a handle: the box never owns the object), a
// std::shared_ptr<void> for shared system objects, or the value itself for value types. A box is
// recognised by its size and magic word; every native module of this process makes userdata that
// are either smaller than a header or our own, so the test cannot mistake a foreign one.
//
// Engine objects and shared objects keep their identity: the state caches one box per object
// (a weak table keyed by instance id, or by address for shared objects), so `a == b` and table keys
// work. Value boxes are copies.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <lua.hpp>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace script::detail {

enum class BoxKind : std::uint8_t { Object, Shared, Value, Dead };

struct BoxHeader {
  std::uint64_t magic;
  const engine::ClassInfo* cls;  // the class the box was made for (the most derived registered one)
  BoxKind kind;
};

inline constexpr std::uint64_t kBoxMagic = 0x56414E544F524258ull;  // "VANTORBX"
inline constexpr std::size_t kPayloadOffset = 24;
static_assert(sizeof(BoxHeader) <= kPayloadOffset);
// Lua aligns userdata memory for doubles and pointers only.
inline constexpr std::size_t kMaxPayloadAlign = alignof(void*);

inline BoxHeader* ToBox(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) < kPayloadOffset) return nullptr;
  auto* b = static_cast<BoxHeader*>(lua_touserdata(L, index));
  return b->magic == kBoxMagic ? b : nullptr;
}

inline void* Payload(BoxHeader* b) { return reinterpret_cast<unsigned char*>(b) + kPayloadOffset; }
inline engine::Ref<engine::Object>& BoxRef(BoxHeader* b) {
  return *static_cast<engine::Ref<engine::Object>*>(Payload(b));
}
inline std::shared_ptr<void>& BoxShared(BoxHeader* b) { return *static_cast<std::shared_ptr<void>*>(Payload(b)); }

// The instance as an instance of `want` (which the box's class IsA); null for a destroyed object.
inline void* BoxInstance(BoxHeader* b, const engine::ClassInfo& want) {
  switch (b->kind) {
    case BoxKind::Object: {
      engine::Object* o = BoxRef(b).Get();
      return o ? want.FromObject(o) : nullptr;
    }
    case BoxKind::Shared: return b->cls->UpcastTo(BoxShared(b).get(), want);
    case BoxKind::Value: return b->cls->UpcastTo(Payload(b), want);
    case BoxKind::Dead: return nullptr;
  }
  return nullptr;
}

inline bool IsDestroyed(BoxHeader* b) {
  return (b->kind == BoxKind::Object && !BoxRef(b)) || b->kind == BoxKind::Dead;
}

// Pushes the box of an engine object (nil for null or a destroyed object). The box gets the object's
// most derived registered class, or `staticCls` when the object's own type is not registered.
void PushObject(lua_State* L, const engine::ClassInfo& staticCls, engine::Object* object);
// `metatable`: the stack index of cls's instance metatable when the caller has it at hand, else 0.
void PushShared(lua_State* L, const engine::ClassInfo& cls, std::shared_ptr<void> object, int metatable = 0);
void PushValueCopy(lua_State* L, const engine::ClassInfo& cls, const void* value, int metatable = 0);

// __gc of every box: runs the payload's destructor and marks the box dead.
int CollectBox(lua_State* L);

// The class's instance metatable, kept in the registry under the ClassInfo's address.
void SetClassMetatable(lua_State* L, const engine::ClassInfo& cls);  // pops the metatable on top
// Pushes the metatable of `cls` or of its nearest exported base; throws BindingError when none is
// exported in this state.
const engine::ClassInfo& PushClassMetatable(lua_State* L, const engine::ClassInfo& cls);

// Makes the identity caches (weak tables) of a new state.
void CreateBoxCaches(lua_State* L);

// "SceneObject", "number", ...: the class name of a box, else Lua's type name.
const char* TypeNameAt(lua_State* L, int index);

}  // namespace script::detail
