#pragma once
// engine::Component: a behaviour attached to a scene object.
//
// Contract
// - Ownership: the scene object owns its components; the World owns the scene object. Add one with
//   SceneObject::AddComponent<T>(args...) and remove it with World::Destroy(component). Hold it across
//   frames through engine::Ref<T>.
// - The constructor runs before the component is attached: GetSceneObject() is null there. Do set-up
//   that needs the object in Awake().
// - Thread: main thread only.
//
// Lifecycle (every hook is optional; the defaults do nothing):
//   Awake       once, when the component is added to an object that is active in the hierarchy, or
//               else the first time its object becomes active in the hierarchy.
//   OnEnable    each time it becomes active and enabled (right after Awake for a new enabled component).
//   Start       once, at the start of the first frame in which it is active and enabled, before its first
//               Update. A component that is disabled again before that frame waits for its next enable.
//   Update      every frame while active and enabled, after Start.
//   LateUpdate  every frame while active and enabled, after every Update and the frame's routines.
//   OnDisable   each time it stops being active and enabled (also before OnDestroy).
//   OnDestroy   once, when it (or its object) is destroyed, if Awake ran.
//   OnBeforeTransformParentChanged: just before a parent change of the object (or of an ancestor), while
//               the old parent is still in place.
//   OnTransformParentChanged / OnTransformChildrenChanged: after a parent change of the object (or of an
//               ancestor) / of the object's direct children; OnRectTransformDimensionsChange: after the
//               object's UI rectangle changed size; OnApplicationPause/Focus/Quit: application events.
//               These reach components that are active and enabled.
// An exception thrown from a hook is logged through engine::Log (with the hook, the component's type and
// its object's name) and that hook is skipped; the rest of the frame goes on.
//
// Update and LateUpdate: a component that does not override one of them is dropped from that frame pass
// after the first call reaches the empty base hook. So an override must not call Component::Update() /
// Component::LateUpdate() (there is nothing in them to call).
//
// Type hook: TypeName() names the most derived registered class of the component (log lines, the UI's
// draw record): the registration is the one place a class's name is written. The engine's classes are
// registered with the first World; a class of a layer above is named once its layer's exports are
// registered, and until then by its nearest registered base ("Component" at the least). A class that
// is never registered may override it to name itself. Lookup by class name goes through the registry
// (component_by_name.cpp).

#include <cstdint>

#include "engine/core/lifecycle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;

namespace detail {
class WorldState;
class RoutineScheduler;
}  // namespace detail

class Component : public Object {
 public:
  ~Component() override;

  // The object this component is attached to; null only inside the constructor.
  SceneObject* GetSceneObject() const { return sceneObject_; }
  Transform* GetTransform() const;

  // The scene object's name.
  const std::string& GetName() const override;
  void SetName(std::string name) override;

  virtual const char* TypeName() const;

  // Enabling runs OnEnable (and queues Start) when the object is active in the hierarchy; disabling
  // runs OnDisable. Routines keep running on a disabled component; they stop when the object is
  // deactivated or destroyed. A Transform cannot be disabled (a warning is logged).
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  bool IsActiveAndEnabled() const { return activeAndEnabled_; }

  // Starts the routine on this component: it runs at once up to its first wait. Starting on a component
  // whose object is inactive, or that is being destroyed, logs an error, discards the routine and
  // returns a handle that is not running.
  RoutineHandle StartRoutine(Routine routine);
  // Stops that routine if it runs on this component (a handle of another component's routine is left
  // alone, with a warning). A routine that stops itself ends at its next wait.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Component();

  // ORDER Moment
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnBeforeTransformParentChanged() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class Transform;
  friend class World;
  friend class detail::WorldState;
  friend class detail::RoutineScheduler;

  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

  SceneObject* sceneObject_ = nullptr;
  std::uint32_t routineHead_ = kNoSlot;  // first routine hosted here (scheduler slot), kNoSlot if none
  // Places in the World's dispatch lists (kNoSlot when absent).
  std::uint32_t startSlot_ = kNoSlot;
  std::uint32_t updateSlot_ = kNoSlot;
  std::uint32_t lateUpdateSlot_ = kNoSlot;
  // Frames of the last Update / LateUpdate turn, kept where it matters: a component disabled and
  // re-enabled during a pass re-enters the list but must not run twice in one frame (see frame_loop.cpp).
  std::int64_t lastUpdateFrame_ = 0;
  std::int64_t lastLateUpdateFrame_ = 0;
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool baseUpdateReached_ = false;      // Update is not overridden: leave the Update pass
  bool baseLateUpdateReached_ = false;  // the same for LateUpdate
};

}  // namespace engine
