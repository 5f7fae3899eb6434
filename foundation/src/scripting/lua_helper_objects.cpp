// LuaHelper: scene objects, the hierarchy and components by class.

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "foundation/scripting/lua_helper.h"

namespace Vantor::Utils {

namespace {

// A type without info matches no component.
bool Matches(const engine::Component& component, const ClassType& type) {
  return type.info && type.info->IsInstance(component);
}

// Parent first, then each child's whole subtree: for a root with children A and C, and B under A,
// the order is root, A, B, C. The recursion goes as deep as the hierarchy.
void SetLayerDepthFirst(engine::Transform& transform, int layer) {
  transform.GetSceneObject()->SetLayer(layer);
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) SetLayerDepthFirst(*transform.GetChild(i), layer);
}

}  // namespace

// The common entry for arguments from scripts, which may pass a scene object or one of its
// components. Null, a destroyed object and any other kind of object all give null, so callers need
// only the one check.
engine::SceneObject* LuaHelper::SceneObjectOf(engine::Object* object) {
  if (!object || !object->IsAlive()) return nullptr;
  if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object)) return sceneObject;
  if (auto* component = dynamic_cast<engine::Component*>(object)) return component->GetSceneObject();
  return nullptr;
}

engine::Transform* LuaHelper::TransformOf(engine::Object* object) {
  engine::SceneObject* sceneObject = SceneObjectOf(object);
  return sceneObject ? sceneObject->GetTransform() : nullptr;
}

engine::SceneObject* LuaHelper::CreateNewGameObject(std::string name) {
  return engine::World::Current().CreateObject(std::move(name));
}

// Keeps the local values, not the place in the world: a child at local (1, 0, 0) is still at (1,
// 0, 0) under the new parent, and so moves with it. They are read before the change and written
// back after it. A null or destroyed parent is passed on as a null transform.
void LuaHelper::SetParent(engine::Object* child, engine::Object* parent) {
  engine::Transform* moved = TransformOf(child);
  if (!moved) return;
  const engine::Vector3 position = moved->GetLocalPosition();
  const engine::Quaternion rotation = moved->GetLocalRotation();
  const engine::Vector3 scale = moved->GetLocalScale();
  moved->SetParent(TransformOf(parent), false);
  moved->SetLocalPositionAndRotation(position, rotation);
  moved->SetLocalScale(scale);
}

// Null and already destroyed objects are ignored, which lets ClearAllChildren and RemoveComponent
// pass on what they have unchecked.
void LuaHelper::Destroy(engine::Object* object, float seconds) {
  if (object && object->IsAlive()) engine::World::Current().Destroy(object, seconds);
}

void LuaHelper::DestroyImmediate(engine::Object* object) {
  if (object && object->IsAlive()) engine::World::Current().DestroyImmediate(object);
}

// Destroys the children's scene objects, not their transforms, which are only components of them.
// The loop runs over the list GetAllChild returned by value.
void LuaHelper::ClearAllChildren(engine::Object* parent) {
  for (engine::Transform* child : GetAllChild(parent)) Destroy(child->GetSceneObject());
}

// The list holds plain pointers. A caller that destroys objects while using it needs Refs, as
// ForeachChild takes.
std::vector<engine::Transform*> LuaHelper::GetAllChild(engine::Object* object) {
  engine::Transform* transform = TransformOf(object);
  if (!transform) return {};
  return transform->Children();
}

void LuaHelper::ForeachChild(engine::Object* parent, const script::LuaFunction& fn) {
  engine::Transform* transform = TransformOf(parent);
  if (!transform || !fn) return;
  // A snapshot of Refs: the callback may destroy, add or move children while the walk goes on.
  std::vector<engine::Ref<engine::SceneObject>> children;
  children.reserve(transform->ChildCount());
  for (engine::Transform* child : transform->Children()) children.emplace_back(child->GetSceneObject());
  // The number passed is the place in the snapshot, so it can skip: if the call for 0 destroys the
  // second of three children at once, the calls are 0 and 2. Children added meanwhile are not
  // visited.
  for (std::size_t i = 0; i < children.size(); ++i)
    if (engine::SceneObject* child = children[i].Get()) fn.Call(static_cast<int>(i), child);
}

void LuaHelper::SetLayer(engine::Object* object, int layer) {
  if (engine::Transform* transform = TransformOf(object)) SetLayerDepthFirst(*transform, layer);
}

// Takes names separated by commas, with no trimming, so a space after a comma belongs to the name.
// If A is layer 3 and B is layer 5, "A,B" gives 8 + 32 = 40. Names with a negative layer are
// skipped.
int LuaHelper::GetLayerMask(std::string_view names) {
  const engine::World& world = engine::World::Current();
  int mask = 0;
  std::size_t start = 0;
  // The last name sets start to size + 1, which ends the loop. Start equals the size for an empty
  // text or after a trailing comma; one empty name is then looked up.
  while (start <= names.size()) {
    std::size_t comma = names.find(',', start);
    if (comma == std::string_view::npos) comma = names.size();
    const int layer = world.NameToLayer(names.substr(start, comma - start));
    // Shifting an unsigned 1 keeps layer 31 well defined; the mask is then negative.
    if (layer >= 0) mask |= static_cast<int>(1u << layer);
    start = comma + 1;
  }
  return mask;
}

void LuaHelper::SetBehaviourEnabled(engine::Component* component, bool enabled) {
  if (component && component->IsAlive()) component->SetEnabled(enabled);
}

// A destroyed object counts as null even though the pointer is not.
bool LuaHelper::IsNull(const engine::Object* object) { return !object || !object->IsAlive(); }

engine::SceneObject* LuaHelper::Find(std::string_view name) { return engine::World::Current().FindObject(name); }

engine::SceneObject* LuaHelper::FindWithTag(std::string_view tag) {
  return engine::World::Current().FindWithTag(tag);
}

std::optional<ClassType> LuaHelper::GetClassType(std::string_view className) {
  if (className.empty()) return std::nullopt;
  const engine::ClassInfo* info = engine::TypeRegistry::Global().Find(className);
  // The full name only, as a type lookup by name takes it (the registry also answers short names).
  if (!info || info->FullName() != className) return std::nullopt;
  return ClassType{info};
}

engine::Component* LuaHelper::GetComponent(engine::Object* object, const ClassType& type) {
  engine::SceneObject* sceneObject = SceneObjectOf(object);
  if (!sceneObject || !type.info) return nullptr;
  return sceneObject->GetComponentIf([&](const engine::Component& c) { return Matches(c, type); });
}

engine::Component* LuaHelper::GetComponentInChildren(engine::Object* object, const ClassType& type) {
  engine::SceneObject* sceneObject = SceneObjectOf(object);
  if (!sceneObject || !type.info) return nullptr;
  return sceneObject->GetComponentInChildrenIf([&](const engine::Component& c) { return Matches(c, type); });
}

std::vector<engine::Component*> LuaHelper::GetComponents(engine::Object* object, const ClassType& type) {
  engine::SceneObject* sceneObject = SceneObjectOf(object);
  if (!sceneObject || !type.info) return {};
  return sceneObject->GetComponentsIf([&](const engine::Component& c) { return Matches(c, type); });
}

std::vector<engine::Component*> LuaHelper::GetComponentsInChildren(engine::Object* object, const ClassType& type) {
  engine::SceneObject* sceneObject = SceneObjectOf(object);
  if (!sceneObject || !type.info) return {};
  return sceneObject->GetComponentsInChildrenIf([&](const engine::Component& c) { return Matches(c, type); });
}

// Adds at most one: a matching component already there is returned, so a second call gives the
// same one. That check comes before CanAdd, so a class that cannot be added is still found when
// present.
engine::Component* LuaHelper::AddComponent(engine::Object* object, const ClassType& type) {
  engine::SceneObject* sceneObject = SceneObjectOf(object);
  if (!sceneObject || !type.info) return nullptr;
  if (engine::Component* existing = GetComponent(sceneObject, type)) return existing;
  if (!type.info->CanAdd()) {
    engine::Log::Error("LuaHelper.AddComponent: " + type.info->FullName() + " is not a component that can be added");
    return nullptr;
  }
  return type.info->AddTo(*sceneObject);
}

// Removes one match per call. Without a match, null goes through to Destroy, which ignores it.
void LuaHelper::RemoveComponent(engine::Object* object, const ClassType& type) {
  RemoveComponent(GetComponent(object, type));
}

void LuaHelper::RemoveComponent(engine::Component* component) { Destroy(component); }

}  // namespace Vantor::Utils
