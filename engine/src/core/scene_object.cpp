// engine::SceneObject.

#include "engine/core/scene_object.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "core/exported_classes.h"
#include "core/world_state.h"

namespace engine {

// The Transform must not be null. Its raw pointer is taken in the initializer list, before the
// body moves ownership into components_, so transform_ stays valid for as long as the list holds
// that entry. Being pushed here also makes the Transform the first component.
SceneObject::SceneObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : Object(std::move(name)), world_(&world), transform_(transform.get()) {
  transform->sceneObject_ = this;
  components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
  // Transform::Find matches objects by name, so a rename can change where a path leads. It
  // therefore raises hierarchyVersion, just as a move does, even when the new name equals the old
  // one.
  Object::SetName(std::move(name));
  ++detail::WorldState::Of(*world_).hierarchyVersion;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // An object under destruction only records the flag; its activity is not refreshed any more.
  if (destroying_) return;
  auto& state = detail::WorldState::Of(*world_);
  // Held until the function returns. The World compacts its lists only when the last scope closes,
  // so a pass that is under way further up keeps its slot numbers.
  detail::WorldState::Scope scope(state);
  state.RefreshActivity(*this);
}

void SceneObject::SetLayer(int layer) {
  // Valid layers run from 0 to kLayerCount - 1. A value outside, such as -1, is logged and the
  // object keeps the layer it had.
  if (layer < 0 || layer >= World::kLayerCount) {
    Log::Error("Layer " + std::to_string(layer) + " for '" + GetName() + "' is out of range [0, 32)");
    return;
  }
  layer_ = layer;
}

void SceneObject::MarkSurviveSceneLoad() {
  // Only a root may carry the survivor handle, because a child goes with its root when scenes
  // change. A child is refused with a warning and nothing is changed.
  if (transform_->GetParent()) {
    Log::Warning("'" + GetName() + "' cannot be kept across scene loads on its own: only root objects can (mark its root)");
    return;
  }
  sceneHandle_ = detail::SceneDirectory::kSurvivorHandle;
}

bool SceneObject::SurvivesSceneLoad() const {
  // Asks the world state instead of reading sceneHandle_: a child cannot be marked on its own, so
  // its own field does not answer the question.
  return detail::WorldState::Of(*world_).SceneHandleOf(*this) == detail::SceneDirectory::kSurvivorHandle;
}

const std::string& SceneObject::GetSceneName() const {
  auto& state = detail::WorldState::Of(*world_);
  return state.scenes.NameOf(state.SceneHandleOf(*this));
}

// Takes ownership in every case. When the call is refused, the unique_ptr destroys the component
// on return and the caller gets null, so a raw pointer kept from before the call must not be used.
Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (destroying_ || !IsAlive()) {
    Log::Error(std::string("AddComponent of ") + component->TypeName() + " refused: '" + GetName() +
               "' is being destroyed");
    return nullptr;
  }
  // The cast also catches classes derived from Transform. A second one would disagree with
  // transform_, which is set once in the constructor and used for all hierarchy walks here.
  if (dynamic_cast<Transform*>(component.get())) {
    Log::Error("AddComponent of a Transform refused: '" + GetName() + "' already has its Transform");
    return nullptr;
  }
  auto& state = detail::WorldState::Of(*world_);
  detail::WorldState::Scope scope(state);
  Component* added = component.get();
  // The back pointer and the list entry must be in place before RefreshComponent, since that can
  // run the component's Awake, which may ask for its object or its sibling components.
  added->sceneObject_ = this;
  components_.push_back(std::move(component));
  state.RefreshComponent(*added);
  // Its own Awake may have destroyed it; a dead pointer must not leave this call.
  return added->IsAlive() ? added : nullptr;
}

std::vector<Component*> SceneObject::GetComponents() const {
  // Uses the filtered form with a test that accepts everything, so empty slots and components
  // being destroyed are still left out.
  return GetComponentsIf([](const Component&) { return true; });
}

// Gives the first match in list order, or null. The predicate is not called for empty slots or for
// components being destroyed, so it needs no check of its own.
Component* SceneObject::GetComponentIf(const std::function<bool(const Component&)>& predicate) const {
  for (const auto& c : components_)
    if (c && !c->destroying_ && predicate(*c)) return c.get();
  return nullptr;
}

// The result is a separate list of pointers, so a caller can add components while going through
// it. It does not own them.
std::vector<Component*> SceneObject::GetComponentsIf(const std::function<bool(const Component&)>& predicate) const {
  std::vector<Component*> out;
  for (const auto& c : components_)
    if (c && !c->destroying_ && predicate(*c)) out.push_back(c.get());
  return out;
}

namespace {

// Depth first, pre-order from `top`; inactive subtrees are skipped unless includeInactive.
template <class Visit>
void WalkDown(const Transform* top, bool includeInactive, Visit visit) {
  // An explicit stack takes the place of recursion, so a very deep hierarchy cannot exhaust the
  // call stack.
  std::vector<const Transform*> stack{top};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    // This applies to the top object too: starting from an inactive object without includeInactive
    // visits nothing at all.
    if (!includeInactive && !t->GetSceneObject()->ActiveInHierarchy()) continue;
    // A visitor that returns false ends the whole walk, not just the current branch.
    if (!visit(*t->GetSceneObject())) return;
    const auto& children = t->Children();
    // Pushed in reverse because the stack hands out the last entry first. With children A and B, B
    // is pushed and then A, so A and its whole subtree are visited before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace

Component* SceneObject::GetComponentInChildrenIf(const std::function<bool(const Component&)>& predicate,
                                                 bool includeInactive) const {
  Component* found = nullptr;
  // The object itself is searched first, then its descendants. The visitor returns false on the
  // first hit, so no further object is looked at.
  WalkDown(transform_, includeInactive, [&](const SceneObject& object) {
    found = object.GetComponentIf(predicate);
    return found == nullptr;
  });
  return found;
}

std::vector<Component*> SceneObject::GetComponentsInChildrenIf(
    const std::function<bool(const Component&)>& predicate, bool includeInactive) const {
  std::vector<Component*> out;
  WalkDown(transform_, includeInactive, [&](const SceneObject& object) {
    for (Component* c : object.GetComponentsIf(predicate)) out.push_back(c);
    return true;
  });
  return out;
}

Component* SceneObject::GetComponentInParentIf(const std::function<bool(const Component&)>& predicate) const {
  // Starts at this object and climbs to the root. Unlike the downward searches, it does not look
  // at whether the objects are active.
  for (const Transform* t = transform_; t; t = t->GetParent())
    if (Component* found = t->GetSceneObject()->GetComponentIf(predicate)) return found;
  return nullptr;
}

void SceneObject::NotifyRectTransformDimensionsChange() {
  auto& state = detail::WorldState::Of(*world_);
  detail::WorldState::Scope scope(state);
  std::vector<Component*> targets;
  // The targets are gathered before any hook runs, so a hook may add or remove components without
  // disturbing the walk. Only this object's components are told, not those of its children.
  detail::WorldState::CollectComponents(*this, targets);
  state.CallOnActive(targets, Moment::OnRectTransformDimensionsChange,
                     [](Component& c) { c.OnRectTransformDimensionsChange(); });
}

// Scripts create and find objects in World::Current(), not in a World they name. Properties given
// only a getter, such as activeSelf, are read-only; scripts change that one through SetActive. A
// missing name becomes "New Object".
void RegisterSceneObject() {
  ClassBuilder<SceneObject>("SceneObject")
      .Base<Object>()
      .Constructor([](std::optional<std::string> name) { return World::Current().CreateObject(name.value_or("New Object")); })
      .Property("transform", &SceneObject::GetTransform)
      .Property("activeSelf", &SceneObject::ActiveSelf)
      .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
      .Property("layer", &SceneObject::GetLayer, &SceneObject::SetLayer)
      .Property("tag", [](const SceneObject& o) { return o.GetTag(); }, [](SceneObject& o, std::string t) { o.SetTag(std::move(t)); })
      .Method("SetActive", &SceneObject::SetActive)
      .Method("CompareTag", &SceneObject::CompareTag)
      .Method("GetComponent", [](const SceneObject& o, std::string_view type) { return GetComponentByName(o, type); })
      .Method("GetComponents", [](const SceneObject& o, std::string_view type) { return GetComponentsByName(o, type); })
      .Method("GetComponentInChildren",
              [](const SceneObject& o, std::string_view type, std::optional<bool> includeInactive) {
                // Leaving the flag out means false, so inactive subtrees are skipped by default.
                return GetComponentInChildrenByName(o, type, includeInactive.value_or(false));
              })
      .Method("GetComponentsInChildren",
              [](const SceneObject& o, std::string_view type, std::optional<bool> includeInactive) {
                return GetComponentsInChildrenByName(o, type, includeInactive.value_or(false));
              })
      .Method("GetComponentInParent", [](const SceneObject& o, std::string_view type) {
        return GetComponentInParentByName(o, type);
      })
      .Method("AddComponent", [](SceneObject& o, std::string_view type) { return AddComponentByName(o, type); })
      .Static("Find", [](std::string_view path) { return World::Current().FindObject(path); });
}

}  // namespace engine
