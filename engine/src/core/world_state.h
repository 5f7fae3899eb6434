#pragma once
// WorldState: the World's private state and the operations that the scene-graph classes share
// (activation, destroy, dispatch lists). Only engine core sources include this.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/app_facts.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/stored_settings.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "core/hook_call.h"
#include "core/routine_scheduler.h"
#include "core/scene_directory.h"
#include "core/slot_list.h"

namespace engine::detail {

class WorldState {
 public:
  WorldState(World& world, WorldSettings settings);
  ~WorldState();

  static WorldState& Of(World& world) { return *world.state_; }

  // --- Hook scopes. Every public operation that may call component hooks opens one. Memory of destroyed
  // objects is released, and lists are compacted, only when the outermost scope closes, so raw pointers
  // taken during a pass stay readable until it ends.
  class Scope {
   public:
    explicit Scope(WorldState& state) : state_(state) { ++state_.scopeDepth_; }
    ~Scope() {
      if (--state_.scopeDepth_ == 0) state_.ReleaseDestroyed();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    WorldState& state_;
  };

  // --- Objects.
  SceneObject* CreateObject(std::string name, std::unique_ptr<Transform> transform);
  std::vector<Transform*>& SiblingsOf(Transform& transform);  // the parent's children, or the roots
  int SceneHandleOf(const SceneObject& object) const;

  // --- Activation: bring a component's active-and-enabled state (and Awake) in line with its flags.
  void RefreshComponent(Component& component);
  // Recompute ActiveInHierarchy below (and including) the object and refresh every component whose
  // object changed.
  void RefreshActivity(SceneObject& top);
  // Calls the hook on each component that is still active and enabled when its turn comes.
  template <class F>
  void CallOnActive(const std::vector<Component*>& components, Moment moment, F&& call);
  // OnTransformChildrenChanged on the parent's components (nothing for null or a destroyed parent).
  void NotifyChildrenChanged(Transform* parent);
  static void CollectComponents(SceneObject& object, std::vector<Component*>& out);
  static void CollectSubtree(SceneObject& top, std::vector<SceneObject*>& out);

  // --- Destroy.
  void RequestDestroy(Object* object, float delaySeconds);
  void DestroyNow(Object* object);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void RunDestroyPass();

  // --- Frame.
  void RunFrame(double unscaledDelta);
  // The systems that joined the stage, by order (world_system.h).
  void RunFrameStage(FrameStage stage);

  // --- Scenes.
  bool RequestSceneLoad(std::string name, LoadSceneMode mode);
  void LoadSceneNow(const std::string& name, LoadSceneMode mode);
  bool UnloadScene(std::string_view name);
  void DestroySceneRoots(int handle);

  // --- Teardown of every object (the World's destructor).
  void DestroyEverything();

  World& world;
  // See World::HierarchyVersion (the count is the World's, read inline there).
  std::uint64_t& hierarchyVersion;
  AppFacts facts;
  StoredSettings prefs;
  FrameTime time;
  RoutineScheduler routines;
  SceneDirectory scenes;
  std::array<std::string, World::kLayerCount> layerNames;
  bool inFrame = false;
  bool quitRequested = false;
  int exitCode = 0;

  // Every live scene object in creation order. Live objects are owned here (deleted through
  // `graveyard_` once destroyed).
  SlotList<SceneObject, &SceneObject::objectSlot_> objects;
  std::vector<Transform*> roots;  // root objects' transforms in sibling order

  // Frame dispatch lists (see world.h for the rule they follow).
  SlotList<Component, &Component::startSlot_> starting;
  SlotList<Component, &Component::updateSlot_> updating;
  SlotList<Component, &Component::lateUpdateSlot_> lateUpdating;

 private:
  void Enable(Component& component);
  void Disable(Component& component);
  void JoinFramePasses(Component& component);
  void LeaveFramePasses(Component& component);
  void ReleaseDestroyed();
  void RunStartPass();
  template <class List, class Call>
  void RunUpdatePass(List& list, bool Component::*baseReached, std::int64_t Component::*lastFrame, Moment moment,
                     Call call);

  struct DelayedDestroy {
    Ref<Object> object;
    double dueTime;
  };
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Ref<SceneObject>> componentListsToCompact_;
  int scopeDepth_ = 0;
  bool releasing_ = false;

 public:
  // --- Systems (world_system.h). Declared last, so they go before the rest of the state when the
  // World is torn down (after every object).
  struct StageEntry {
    int order;
    WorldSystem* system;
  };
  std::array<std::vector<StageEntry>, static_cast<std::size_t>(FrameStage::Count)> stages;
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems;
};

template <class F>
void WorldState::CallOnActive(const std::vector<Component*>& components, Moment moment, F&& call) {
  for (Component* component : components)
    if (component->activeAndEnabled_ && !component->destroying_)
      CallHook(*component, moment, [&] { call(*component); });
}

}  // namespace engine::detail
