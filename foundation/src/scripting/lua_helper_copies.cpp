// LuaHelper: copies of live objects, and the physics ray cast.

#include "engine/core/world.h"
#include "foundation/scripting/lua_helper.h"

namespace Vantor::Utils {

namespace {

// A copy of the source's object under `parent` (a root when null), placed by the caller.
struct Copied {
  engine::Transform* from = nullptr;
  engine::Transform* to = nullptr;
};

Copied CopyUnder(engine::Object* source, engine::Object* parent) {
  engine::SceneObject* original = LuaHelper::SceneObjectOf(source);
  if (!original) return {};
  engine::SceneObject* copy = engine::World::Current().Instantiate(original, LuaHelper::TransformOf(parent), false);
  if (!copy) return {};
  return {original->GetTransform(), copy->GetTransform()};
}

}  // namespace

engine::SceneObject* LuaHelper::Instantiate(engine::Object* source) {
  engine::SceneObject* original = SceneObjectOf(source);
  if (!original) return nullptr;
  return engine::World::Current().Instantiate(original, nullptr, true);
}

engine::SceneObject* LuaHelper::InstantiateLocal(engine::Object* source, engine::Object* parent,
                                                 std::optional<engine::Vector3> position) {
  const Copied c = CopyUnder(source, parent);
  if (!c.to) return nullptr;
  // (0, 0, 0) means "where the source is", as scripts pass it for no position.
  const bool keepSource = !position || (position->x == 0 && position->y == 0 && position->z == 0);
  c.to->SetLocalPositionAndRotation(keepSource ? c.from->GetLocalPosition() : *position, c.from->GetLocalRotation());
  c.to->SetLocalScale(c.from->GetLocalScale());
  return c.to->GetSceneObject();
}

engine::SceneObject* LuaHelper::InstantiateGlobal(engine::Object* source, engine::Object* parent) {
  const Copied c = CopyUnder(source, parent);
  if (!c.to) return nullptr;
  c.to->SetPosition(c.from->GetPosition());
  c.to->SetRotation(c.from->GetRotation());
  c.to->SetLocalScale(c.from->GetLocalScale());
  return c.to->GetSceneObject();
}

std::optional<engine::RaycastHit> LuaHelper::Raycast(const engine::Ray& ray) { return engine::Physics::Raycast(ray); }

}  // namespace Vantor::Utils
