// LuaHelper: copies of live objects, and the physics ray cast.

#include "engine/core/world.h"
#include "foundation/scripting/lua_helper.h"

namespace Vantor::Utils {

engine::SceneObject* LuaHelper::Instantiate(engine::Object* source) {
  engine::SceneObject* original = SceneObjectOf(source);
  if (!original) return nullptr;
  return engine::World::Current().Instantiate(original, nullptr, true);
}

engine::SceneObject* LuaHelper::InstantiateLocal(engine::Object* source, engine::Object* parent,
                                                 std::optional<engine::Vector3> position) {
  engine::SceneObject* original = SceneObjectOf(source);
  if (!original) return nullptr;
  engine::SceneObject* copy = engine::World::Current().Instantiate(original, TransformOf(parent), false);
  if (!copy) return nullptr;
  const engine::Transform& from = *original->GetTransform();
  engine::Transform& to = *copy->GetTransform();
  // (0, 0, 0) means "where the source is", as scripts pass it for no position.
  const bool keepSource = !position || (position->x == 0 && position->y == 0 && position->z == 0);
  to.SetLocalPositionAndRotation(keepSource ? from.GetLocalPosition() : *position, from.GetLocalRotation());
  to.SetLocalScale(from.GetLocalScale());
  return copy;
}

engine::SceneObject* LuaHelper::InstantiateGlobal(engine::Object* source, engine::Object* parent) {
  engine::SceneObject* original = SceneObjectOf(source);
  if (!original) return nullptr;
  engine::SceneObject* copy = engine::World::Current().Instantiate(original, TransformOf(parent), false);
  if (!copy) return nullptr;
  const engine::Transform& from = *original->GetTransform();
  engine::Transform& to = *copy->GetTransform();
  to.SetPosition(from.GetPosition());
  to.SetRotation(from.GetRotation());
  to.SetLocalScale(from.GetLocalScale());
  return copy;
}

std::optional<engine::RaycastHit> LuaHelper::Raycast(const engine::Ray& ray) { return engine::Physics::Raycast(ray); }

}  // namespace Vantor::Utils
