// engine::World: the public face of WorldState, the current-World slot and the searches.

#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/engine_types.h"
#include "engine/core/log.h"
#include "content/content_worker.h"
#include "core/world_state.h"

namespace engine {

namespace {

// The current World. Set and cleared by the World itself (RAII), so it never outlives its target.
World* gCurrentWorld = nullptr;

bool IsActiveInHierarchy(const Transform* t) { return t->GetSceneObject()->ActiveInHierarchy(); }

// Depth first, pre-order: the first object named `name` that is active in the hierarchy.
SceneObject* FindActiveByName(const Transform* t, std::string_view name) {
  // An inactive object ends the search of its whole subtree.
  if (!IsActiveInHierarchy(t)) return nullptr;
  if (t->GetSceneObject()->GetName() == name) return t->GetSceneObject();
  for (const Transform* child : t->Children())
    if (SceneObject* found = FindActiveByName(child, name)) return found;
  return nullptr;
}

// Pre-order walk with its own stack instead of recursion; visit returns false to stop it. The
// stack holds raw pointers to objects still to come, so visit must not destroy any.
template <class Visit>
void ForEachActiveObject(const std::vector<Transform*>& roots, Visit visit) {
  std::vector<const Transform*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    if (!IsActiveInHierarchy(t)) continue;
    if (!visit(*t->GetSceneObject())) return;
    const auto& children = t->Children();
    // Pushed in reverse so that the first child is popped first: roots A (with children A1, A2)
    // and B are visited as A, A1, A2, B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace

World::World(WorldSettings settings) {
  VANTOR_ASSERT(!gCurrentWorld, "A World already exists: destroy it before making another");
  // The engine's classes are named by the registry (Component::TypeName, the UI's draw record), so they
  // are registered before any component exists, scripts or not.
  RegisterEngineTypes();
  // As an engine's loading thread runs from its start: the first load's frame then does not start it.
  content_detail::ContentWorker::Shared().Start();
  // The current-World slot is still null while the state is built, so code running in its
  // constructor must use the reference passed in, not World::Current().
  state_ = std::make_unique<detail::WorldState>(*this, std::move(settings));
  // Only once the state stands, so a constructor that throws leaves no current World behind.
  gCurrentWorld = this;
}

World::~World() {
  // Objects are torn down while the state and the current-World slot are still in place, so code
  // run by the teardown can still reach this World. Clearing the slot comes last.
  state_->DestroyEverything();
  state_.reset();
  if (gCurrentWorld == this) gCurrentWorld = nullptr;
}

World& World::Current() {
  VANTOR_ASSERT(gCurrentWorld, "No World exists: make one (the runner or the test fixture owns it)");
  return *gCurrentWorld;
}

// For callers that may run without a World; Current asserts instead.
World* World::CurrentOrNull() { return gCurrentWorld; }

SceneObject* World::CreateObject(std::string name) { return state_->CreateObject(std::move(name), nullptr); }

SceneObject* World::CreateObject(std::string name, std::unique_ptr<Transform> transform) {
  return state_->CreateObject(std::move(name), std::move(transform));
}

void World::RunFrame(double unscaledDelta) { state_->RunFrame(unscaledDelta); }
bool World::InFrame() const { return state_->inFrame; }

void World::Destroy(Object* object, float delaySeconds) { state_->RequestDestroy(object, delaySeconds); }

void World::DestroyImmediate(Object* object) {
  detail::WorldState::Scope scope(*state_);
  state_->DestroyNow(object);
}

SceneObject* World::FindObject(std::string_view nameOrPath) const {
  // Without a slash the name is searched at every depth, root by root, among active objects.
  if (nameOrPath.find('/') == std::string_view::npos) {
    for (const Transform* root : state_->roots)
      if (SceneObject* found = FindActiveByName(root, nameOrPath)) return found;
    return nullptr;
  }
  // A leading slash ties the search to the roots: "/A" matches only a root named A, while "A" can
  // match at any depth. "/A/B/C" is handled like "A/B/C", with root name "A" and rest "B/C".
  if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  const std::size_t slash = nameOrPath.find('/');
  const std::string_view rootName = nameOrPath.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  for (const Transform* root : state_->roots) {
    if (root->GetSceneObject()->GetName() != rootName) continue;
    const Transform* found = root->Find(rest);
    // Several roots can share a name, so a path that is missing or inactive under one is tried
    // under the next.
    if (found && IsActiveInHierarchy(found)) return found->GetSceneObject();
  }
  return nullptr;
}

// Returns the first match in pre-order, or null. Inactive objects and everything below them are
// skipped.
SceneObject* World::FindWithTag(std::string_view tag) const {
  SceneObject* result = nullptr;
  ForEachActiveObject(state_->roots, [&](SceneObject& object) {
    if (!object.CompareTag(tag)) return true;
    result = &object;
    return false;
  });
  return result;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> result;
  ForEachActiveObject(state_->roots, [&](SceneObject& object) {
    if (object.CompareTag(tag)) result.push_back(&object);
    return true;
  });
  return result;
}

// Unlike the searches, this includes inactive roots. The result is a copy, so later changes to the
// roots do not affect it.
std::vector<SceneObject*> World::RootObjects() const {
  std::vector<SceneObject*> result;
  result.reserve(state_->roots.size());
  for (Transform* root : state_->roots) result.push_back(root->GetSceneObject());
  return result;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
  state_->scenes.Register(std::move(name), std::move(builder));
}

void World::AddSceneSource(std::unique_ptr<SceneSource> source) { state_->scenes.AddSource(std::move(source)); }

bool World::LoadScene(std::string_view name, LoadSceneMode mode) {
  return state_->RequestSceneLoad(std::string(name), mode);
}

// Turns the index into a name and then takes the same path as loading by name. An unknown index is
// logged and gives false.
bool World::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::optional<std::string> name = state_->scenes.NameOfBuildIndex(buildIndex);
  if (!name) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such scene");
    return false;
  }
  return state_->RequestSceneLoad(std::move(*name), mode);
}

bool World::UnloadScene(std::string_view name) { return state_->UnloadScene(name); }

const std::string& World::ActiveSceneName() const { return state_->scenes.NameOf(state_->scenes.activeHandle); }

std::vector<std::string> World::LoadedSceneNames() const {
  std::vector<std::string> names;
  for (const auto& scene : state_->scenes.LoadedScenes()) names.push_back(scene.name);
  return names;
}

const std::string& World::LayerToName(int layer) const {
  // The function returns a reference, so the answer for an index out of range needs a string that
  // outlives the call.
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? state_->layerNames[static_cast<std::size_t>(layer)] : none;
}

// If two layers share a name, the lower index is returned.
int World::NameToLayer(std::string_view name) const {
  // Without this check an empty name would match the first layer whose name is empty.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (state_->layerNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

void World::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("Layer " + std::to_string(layer) + " is out of range [0, 32)");
    return;
  }
  state_->layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

namespace {

// Targets from all objects are collected before the first call, so components added by a callback
// are not part of this round. CallOnActive then makes the calls.
template <class Call>
void Broadcast(detail::WorldState& state, Moment moment, Call call) {
  detail::WorldState::Scope scope(state);
  std::vector<Component*> targets;
  for (std::size_t i = 0; i < state.objects.Size(); ++i)
    if (SceneObject* object = state.objects.At(i)) detail::WorldState::CollectComponents(*object, targets);
  state.CallOnActive(targets, moment, call);
}

}  // namespace

void World::SendApplicationPause(bool paused) {
  Broadcast(*state_, Moment::OnApplicationPause, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  Broadcast(*state_, Moment::OnApplicationFocus, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
  Broadcast(*state_, Moment::OnApplicationQuit, [](Component& c) { c.OnApplicationQuit(); });
}

void World::RequestQuit(int exitCode) {
  if (state_->quitRequested) return;  // the first request's code stands
  state_->quitRequested = true;
  state_->exitCode = exitCode;
}

bool World::QuitRequested() const { return state_->quitRequested; }
int World::ExitCode() const { return state_->exitCode; }

// Matches the exact key given to AddSystem; asking for a base type does not find a derived system.
WorldSystem* World::FindSystem(std::type_index type) const {
  for (const auto& [key, system] : state_->systems)
    if (key == type) return system.get();
  return nullptr;
}

// Does not look for an existing entry: with two systems under one type, FindSystem returns the
// earlier. The system is held by pointer, so the returned reference survives growth of the list.
WorldSystem& World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  state_->systems.emplace_back(type, std::move(system));
  return *state_->systems.back().second;
}

void World::JoinFrameStage(FrameStage stage, int order, WorldSystem& system) {
  auto& entries = state_->stages[static_cast<std::size_t>(stage)];
  // A system joins a stage once. Joining again does nothing, even with a different order.
  for (const auto& entry : entries)
    if (entry.system == &system) return;
  // After every entry of a lower or equal order: equal orders keep the order of joining.
  auto at = std::find_if(entries.begin(), entries.end(), [order](const auto& e) { return e.order > order; });
  // With orders 0, 10, 10, 20 present, a new 10 goes just before the 20; if no order is higher, it
  // goes at the end.
  entries.insert(at, {order, &system});
}


FrameTime& World::GetTime() { return state_->time; }
const FrameTime& World::GetTime() const { return state_->time; }
StoredSettings& World::Prefs() { return state_->prefs; }
AppFacts& World::Facts() { return state_->facts; }
const AppFacts& World::Facts() const { return state_->facts; }

}  // namespace engine
