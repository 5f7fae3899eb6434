// The World's shared operations: object creation, activation and the enable/disable moments, destroy
// and the release of destroyed objects.
//
// Hooks may change the scene graph under our feet. Two habits keep that safe everywhere here:
// - gather first, then call: a walk over the hierarchy collects the objects or components it will call,
//   and every call re-checks the component's current state when its turn comes;
// - nothing is freed while a hook scope is open (WorldState::Scope), so the gathered pointers stay
//   readable even when a hook destroyed what they point at (IsAlive() then answers false).

#include "core/world_state.h"

#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine::detail {

namespace {

std::filesystem::path SettingsFolder(const WorldSettings& settings) {
  return settings.settingsFolder.empty() ? std::filesystem::path(settings.facts.persistentDataPath)
                                         : settings.settingsFolder;
}

}  // namespace

WorldState::WorldState(World& owner, WorldSettings settings)
    : world(owner), hierarchyVersion(owner.hierarchyVersion_), facts(settings.facts), prefs(SettingsFolder(settings)), routines(time) {
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
}

WorldState::~WorldState() {
  VANTOR_ASSERT(objects.LiveCount() == 0, "WorldState destroyed with live objects: call DestroyEverything first");
}

SceneObject* WorldState::CreateObject(std::string name, std::unique_ptr<Transform> transform) {
  if (!transform) transform = std::make_unique<Transform>();
  Transform* placement = transform.get();
  // Owned by `objects` until destroyed; then handed to `graveyard_`.
  auto* object = new SceneObject(world, std::move(name), std::move(transform));
  objects.Add(object);
  roots.push_back(placement);
  ++hierarchyVersion;
  object->sceneHandle_ = scenes.buildingHandle.value_or(scenes.activeHandle);
  object->activeInHierarchy_ = true;
  // The Transform has no hooks of its own to run; it simply follows its object's activity.
  placement->awoken_ = placement->started_ = true;
  placement->baseUpdateReached_ = placement->baseLateUpdateReached_ = true;
  placement->activeAndEnabled_ = true;
  return object;
}

std::vector<Transform*>& WorldState::SiblingsOf(Transform& transform) {
  return transform.parent_ ? transform.parent_->children_ : roots;
}

int WorldState::SceneHandleOf(const SceneObject& object) const {
  const Transform* t = object.transform_;
  while (t->parent_) t = t->parent_;
  return t->sceneObject_->sceneHandle_;
}

void WorldState::CollectComponents(SceneObject& object, std::vector<Component*>& out) {
  for (const auto& component : object.components_)
    if (component) out.push_back(component.get());
}

void WorldState::CollectSubtree(SceneObject& top, std::vector<SceneObject*>& out) {
  // Depth first, pre-order, in sibling order.
  std::vector<Transform*> stack{top.transform_};
  while (!stack.empty()) {
    Transform* transform = stack.back();
    stack.pop_back();
    out.push_back(transform->sceneObject_);
    const auto& children = transform->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

void WorldState::NotifyChildrenChanged(Transform* parent) {
  if (!parent || parent->sceneObject_->destroying_) return;
  std::vector<Component*> targets;
  CollectComponents(*parent->sceneObject_, targets);
  CallOnActive(targets, Moment::OnTransformChildrenChanged, [](Component& c) { c.OnTransformChildrenChanged(); });
}

// --- Activation ------------------------------------------------------------------------------------

void WorldState::RefreshComponent(Component& component) {
  SceneObject& object = *component.sceneObject_;
  // An object or component being destroyed is driven by its teardown alone.
  if (component.destroying_ || object.destroying_) return;
  if (object.activeInHierarchy_ && !component.awoken_) {
    component.awoken_ = true;
    CallHook(component, Moment::Awake, [&] { component.Awake(); });
    if (component.destroying_ || object.destroying_) return;
  }
  const bool wanted = component.enabled_ && object.activeInHierarchy_;
  if (wanted != component.activeAndEnabled_) {
    if (wanted)
      Enable(component);
    else
      Disable(component);
  }
  if (!object.activeInHierarchy_ && !component.destroying_) routines.StopAll(component);
}

void WorldState::RefreshActivity(SceneObject& top) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(top, subtree);
  std::vector<Component*> changed;
  for (SceneObject* object : subtree) {
    if (object->destroying_) continue;
    const Transform* parent = object->transform_->parent_;
    const bool parentActive = parent ? parent->sceneObject_->activeInHierarchy_ : true;
    const bool active = parentActive && object->activeSelf_;
    if (active == object->activeInHierarchy_) continue;
    object->activeInHierarchy_ = active;
    ++hierarchyVersion;
    CollectComponents(*object, changed);
  }
  for (Component* component : changed) RefreshComponent(*component);
}

void WorldState::Enable(Component& component) {
  component.activeAndEnabled_ = true;
  if (!component.started_) {
    if (!starting.Contains(&component)) starting.Add(&component);
  } else {
    JoinFramePasses(component);
  }
  CallHook(component, Moment::OnEnable, [&] { component.OnEnable(); });
}

void WorldState::Disable(Component& component) {
  component.activeAndEnabled_ = false;
  LeaveFramePasses(component);
  CallHook(component, Moment::OnDisable, [&] { component.OnDisable(); });
}

void WorldState::JoinFramePasses(Component& component) {
  if (!component.baseUpdateReached_ && !updating.Contains(&component)) updating.Add(&component);
  if (!component.baseLateUpdateReached_ && !lateUpdating.Contains(&component)) lateUpdating.Add(&component);
}

void WorldState::LeaveFramePasses(Component& component) {
  starting.Remove(&component);
  // One that has had its turn in a pass under way must not have a second if it comes back in that pass.
  if (updating.Remove(&component)) component.lastUpdateFrame_ = time.FrameCount();
  if (lateUpdating.Remove(&component)) component.lastLateUpdateFrame_ = time.FrameCount();
}

// --- Destroy ---------------------------------------------------------------------------------------

namespace {

// Null when the World may destroy the object; else why not.
const char* RefusalToDestroy(Object& object) {
  if (auto* component = dynamic_cast<Component*>(&object)) {
    if (component->GetSceneObject() && component->GetSceneObject()->GetTransform() == component)
      return "a Transform cannot be destroyed on its own; destroy its scene object";
    return nullptr;
  }
  if (dynamic_cast<SceneObject*>(&object)) return nullptr;
  return "only scene objects and components are destroyed by the World";
}

}  // namespace

void WorldState::RequestDestroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  if (const char* refusal = RefusalToDestroy(*object)) {
    Log::Error("Destroy of '" + object->GetName() + "' refused: " + refusal);
    return;
  }
  if (std::isfinite(delaySeconds) && delaySeconds > 0.0f)
    delayedDestroys_.push_back(DelayedDestroy{Ref<Object>(object), time.Time() + delaySeconds});
  else
    destroyQueue_.push_back(Ref<Object>(object));
}

void WorldState::DestroyNow(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (const char* refusal = RefusalToDestroy(*object)) {
    Log::Error("Destroy of '" + object->GetName() + "' refused: " + refusal);
    return;
  }
  if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
    DestroyObjectNow(*sceneObject);
  else
    DestroyComponentNow(static_cast<Component&>(*object));
}

void WorldState::DestroyObjectNow(SceneObject& top) {
  if (top.destroying_) return;  // twice, or from inside its own teardown: harmless
  Scope scope(*this);
  ++hierarchyVersion;
  std::vector<SceneObject*> subtree;
  CollectSubtree(top, subtree);
  for (SceneObject* object : subtree) object->destroying_ = true;
  std::vector<Component*> components;
  for (SceneObject* object : subtree) CollectComponents(*object, components);

  // OnDisable of everything first, so no OnDestroy sees a sibling that still runs.
  for (Component* component : components) {
    routines.StopAll(*component);
    if (!component->activeAndEnabled_ || component->destroying_) continue;
    component->activeAndEnabled_ = false;
    LeaveFramePasses(*component);
    CallHook(*component, Moment::OnDisable, [&] { component->OnDisable(); });
  }
  for (Component* component : components) {
    if (component->destroying_) continue;  // destroyed on its own by an OnDisable above
    component->destroying_ = true;
    routines.StopAll(*component);
    if (component->awoken_) CallHook(*component, Moment::OnDestroy, [&] { component->OnDestroy(); });
  }

  Transform* parent = top.transform_->parent_;
  std::erase(SiblingsOf(*top.transform_), top.transform_);
  top.transform_->parent_ = nullptr;

  for (SceneObject* object : subtree) {
    for (const auto& component : object->components_) {
      if (!component) continue;
      LeaveFramePasses(*component);
      component->MarkDestroyed();
    }
    object->MarkDestroyed();
    objects.Remove(object);
  }
  // Children are owned through the graveyard like their root; none of them points back at the World.
  for (SceneObject* object : subtree) graveyard_.emplace_back(object);

  NotifyChildrenChanged(parent);
}

void WorldState::DestroyComponentNow(Component& component) {
  if (component.destroying_) return;
  Scope scope(*this);
  component.destroying_ = true;
  routines.StopAll(component);
  if (component.activeAndEnabled_) {
    component.activeAndEnabled_ = false;
    LeaveFramePasses(component);
    CallHook(component, Moment::OnDisable, [&] { component.OnDisable(); });
  }
  if (component.awoken_) CallHook(component, Moment::OnDestroy, [&] { component.OnDestroy(); });
  LeaveFramePasses(component);
  component.MarkDestroyed();

  SceneObject& object = *component.sceneObject_;
  if (object.destroying_) return;  // its object's teardown (begun in OnDestroy) frees it with the object
  for (auto& slot : object.components_) {
    if (slot.get() != &component) continue;
    graveyard_.push_back(std::move(slot));  // leaves a null slot, compacted on release
    object.hasNullComponentSlots_ = true;
    componentListsToCompact_.emplace_back(&object);
    break;
  }
}

void WorldState::RunDestroyPass() {
  const double now = time.Time();
  std::size_t keep = 0;
  for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
    DelayedDestroy entry = delayedDestroys_[i];  // a copy: destroying may append to the list
    if (!entry.object) continue;
    if (entry.dueTime <= now) {
      DestroyNow(entry.object.Get());
      continue;
    }
    delayedDestroys_[keep++] = std::move(entry);
  }
  delayedDestroys_.resize(keep);

  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Ref<Object> entry = destroyQueue_[i];
    DestroyNow(entry.Get());
  }
  destroyQueue_.clear();
}

void WorldState::DestroyEverything() {
  Scope scope(*this);
  // Hooks may make new objects while others are destroyed; those go too.
  while (!roots.empty()) DestroyObjectNow(*roots.front()->sceneObject_);
  destroyQueue_.clear();
  delayedDestroys_.clear();
}

void WorldState::ReleaseDestroyed() {
  if (releasing_) return;
  releasing_ = true;
  for (const Ref<SceneObject>& ref : componentListsToCompact_) {
    SceneObject* object = ref.Get();
    if (!object || !object->hasNullComponentSlots_) continue;
    std::erase(object->components_, nullptr);
    object->hasNullComponentSlots_ = false;
  }
  componentListsToCompact_.clear();
  objects.Compact();
  starting.Compact();
  updating.Compact();
  lateUpdating.Compact();
  // Destructors of components may queue more (a Ref release, a log line); loop until quiet.
  while (!graveyard_.empty()) {
    std::vector<std::unique_ptr<Object>> dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
  }
  releasing_ = false;
}

}  // namespace engine::detail
