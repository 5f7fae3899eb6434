// Scene loads and unloads of the World.

#include <algorithm>

#include "engine/core/log.h"
#include "core/world_state.h"

namespace engine::detail {

// True means the request was accepted, not that the scene was built: the load may still be queued,
// and a builder that throws is only logged.
bool WorldState::RequestSceneLoad(std::string name, LoadSceneMode mode) {
  if (!scenes.Find(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded: no scene source knows that name");
    return false;
  }
  if (!inFrame) {
    LoadSceneNow(name, mode);
    return true;
  }
  // With A and B queued, a Single request for C leaves only C; an Additive D after it is then
  // loaded on top.
  if (mode == LoadSceneMode::Single) scenes.pending.clear();
  scenes.pending.push_back(SceneDirectory::Request{std::move(name), mode});
  return true;
}

void WorldState::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  SceneSource* source = scenes.Find(name);
  if (!source) {
    Log::Error("Scene '" + name + "' couldn't be loaded: no scene source knows that name");
    return;
  }
  Scope scope(*this);
  if (mode == LoadSceneMode::Single) {
    // The handles are copied first because Remove() edits the very list being walked.
    std::vector<int> handles;
    for (const auto& scene : scenes.LoadedScenes()) handles.push_back(scene.handle);
    for (int handle : handles) {
      DestroySceneRoots(handle);
      scenes.Remove(handle);
    }
  }
  const int handle = scenes.Add(name);
  if (mode == LoadSceneMode::Single) scenes.activeHandle = handle;
  // The previous value is put back afterwards, so a load made from within a builder returns new
  // roots to the outer scene.
  const std::optional<int> outer = scenes.buildingHandle;
  scenes.buildingHandle = handle;
  try {
    source->BuildScene(name, world);
  } catch (...) {
    // A scene whose builder threw stays loaded with whatever it had made; catching here also
    // ensures that `buildingHandle` is restored.
    Log::Error("Scene '" + name + "' failed while building: " + DescribeException(std::current_exception()));
  }
  scenes.buildingHandle = outer;
}

bool WorldState::UnloadScene(std::string_view name) {
  const std::optional<int> handle = scenes.HandleOf(name);
  if (!handle) return false;
  Scope scope(*this);
  DestroySceneRoots(*handle);
  scenes.Remove(*handle);
  if (scenes.activeHandle == *handle) {
    // Some scene is always active: the first one still loaded, else a fresh unnamed one.
    scenes.activeHandle = scenes.LoadedScenes().empty() ? scenes.Add("") : scenes.LoadedScenes().front().handle;
  }
  return true;
}

void WorldState::DestroySceneRoots(int handle) {
  // Roots are gathered before any is destroyed, as weak references: if destroying one also ends
  // another, the later Get() yields null and it is skipped.
  std::vector<Ref<SceneObject>> doomed;
  for (Transform* root : roots)
    if (root->sceneObject_->sceneHandle_ == handle) doomed.emplace_back(root->sceneObject_);
  for (const auto& object : doomed)
    if (SceneObject* live = object.Get()) DestroyObjectNow(*live);
}

}  // namespace engine::detail
