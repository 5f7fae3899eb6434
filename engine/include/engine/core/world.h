#pragma once
// engine::World: owns every scene object, runs the frame loop, the routines, the clock, scene loading,
// the stored settings and the application facts.
//
// Contract
// - One World is current at a time: the constructor makes it current (a second live World is a caller
//   error, asserted; without asserts the newer one becomes current) and the destructor clears it.
//   World::Current() asserts that one exists.
// - The destructor tears everything down as a destroy of every object would (OnDisable, OnDestroy, routines
//   stopped); Refs to its objects then read as null. It does not raise OnApplicationQuit (the runner does).
// - Thread: main thread only.
//
// A frame (RunFrame), in this order:
//   1. the clock advances (FrameTime::BeginFrame);
//   2. Start of every component waiting for it (components made during this pass start in it too);
//   3. the Input stage of the World's systems (world_system.h): injected input, then the event system;
//   4. Update of every started, active and enabled component, in the order they became so;
//   5. the routine pass: routines whose timed wait is due (in wake-time order), then next-frame waits,
//      then wait objects polled (each in the order the waits began); a routine waiting for one that ends
//      goes on right after it;
//   6. LateUpdate, like Update;
//   7. the UI stage of the World's systems: layout, graphic rebuilds, the draw record;
//   8. the end-of-frame pass: routines waiting for the end of the frame;
//   9. destroys: delayed destroys that are due, then every destroy requested during the frame, in request
//      order; then a requested scene load; then the log event (engine::Log::DispatchPending).
// Lists that change during their own pass follow one rule: the pass walks the list by index and re-reads
// its length each step, so entries added during the pass are visited in it (Start, Update, LateUpdate
// and the routine lists; an added Update entry only exists for a started component, so a component made
// during Update first updates in the next frame, after its Start); removed entries leave an empty slot
// that the pass skips and that is compacted after the pass.
//
// Destroy: Destroy(obj) marks it and carries it out at the end of the frame; Destroy(obj, delay) after
// delay seconds of scaled time; DestroyImmediate at once. Destroying twice, or from inside OnDestroy, is
// harmless. Destroying a scene object takes its subtree: first OnDisable of every active and enabled
// component, then OnDestroy of every component that had its Awake (objects depth first in sibling
// order, components in order), its routines stopped, then every Ref to the subtree reads as null.
// Memory is released outside the frame's passes, so a raw pointer held during the current pass stays
// readable (IsAlive() == false).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/app_facts.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/stored_settings.h"
#include "engine/core/time.h"
#include "engine/core/world_system.h"

namespace engine {

class SceneObject;
class Transform;

namespace detail {
class WorldState;
class RoutineScheduler;
}  // namespace detail

struct WorldSettings {
  AppFacts facts;
  // Folder of the stored settings file; empty = facts.persistentDataPath.
  std::filesystem::path settingsFolder;
};

class World {
 public:
  static constexpr int kLayerCount = 32;

  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  // A new active root object of the active scene (or of the scene being built). The second form gives
  // the object a Transform subclass (a UI rectangle) in place of the plain Transform; null = plain.
  SceneObject* CreateObject(std::string name = "New Object");
  SceneObject* CreateObject(std::string name, std::unique_ptr<Transform> transform);

  // A copy of a live object tree (object_copy.cpp), named as the source plus "(Clone)". The copy is
  // built inactive: the same transform kinds, layers, tags, own activity flags and components (added by
  // registered class; a class the registry cannot add is logged and left out), then every settable
  // registered field and property of each component copied through the type registry, with references
  // to objects and components of the source tree pointing at their copies and shared system values
  // (events) copied member by member. Then the root takes the source's own active flag, so Awake and
  // OnEnable see copied values, as an object template's tree does. Placement: under `parent` with the
  // source's local values, or at the source's world position and rotation when `keepWorld` (or as a
  // root when `parent` is null). Null (logged) when the source is null or destroyed.
  SceneObject* Instantiate(SceneObject* source, Transform* parent = nullptr, bool keepWorld = false);

  // Runs one frame (see the order above), advancing the clock by unscaledDelta seconds.
  void RunFrame(double unscaledDelta);
  // True while RunFrame runs.
  bool InFrame() const;

  // Destroys a scene object (with its subtree) or a component. Null or already destroyed: nothing.
  // A Transform cannot be destroyed on its own (logged); destroy its object.
  void Destroy(Object* object, float delaySeconds = 0.0f);
  void DestroyImmediate(Object* object);

  // Name: the first active object of that name (roots first, then depth first in sibling order).
  // A path containing '/' ("a/b/c", or "/a/b" for roots only) is followed from a root of that name;
  // the object found must be active in the hierarchy. Null when none.
  SceneObject* FindObject(std::string_view nameOrPath) const;
  // The first active object with the tag, or null; all of them.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // Every root object of every loaded scene, in creation order.
  std::vector<SceneObject*> RootObjects() const;

  // Scenes (see scene.h). Inside a frame the load is carried out at the end of the frame; outside a
  // frame, at once. Returns false (logged) when no source knows the name; true when the load is done or
  // queued. Loads asked for in one frame are carried out in order; a Single load drops those before it.
  void RegisterScene(std::string name, SceneBuilder builder);
  void AddSceneSource(std::unique_ptr<SceneSource> source);
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the objects of that loaded scene (not survivors). False when it is not loaded.
  bool UnloadScene(std::string_view name);
  const std::string& ActiveSceneName() const;
  std::vector<std::string> LoadedSceneNames() const;

  // Layers: names of indices [0, kLayerCount). Built-in names: 0 "Default", 1 "TransparentFX",
  // 2 "Ignore Raycast", 4 "Water", 5 "UI"; others are empty until set.
  const std::string& LayerToName(int layer) const;  // "" for out-of-range or unnamed
  int NameToLayer(std::string_view name) const;     // -1 when unknown
  void SetLayerName(int layer, std::string name);

  // Application events, raised on every active and enabled component (objects in creation order).
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // A quit request (the app's quit): the runner ends the current frame and shuts down with the code.
  void RequestQuit(int exitCode);
  bool QuitRequested() const;
  int ExitCode() const;

  // The World's system of type T (world_system.h), made as T(World&) on first use.
  template <class T>
  T& System() {
    if (WorldSystem* found = FindSystem(typeid(T))) return static_cast<T&>(*found);
    return static_cast<T&>(AddSystem(typeid(T), std::make_unique<T>(*this)));
  }
  // The system joins the stage: RunFrameStage(stage) once per frame, by ascending order, then in the
  // order of joining. Joining twice does nothing more.
  void JoinFrameStage(FrameStage stage, int order, WorldSystem& system);
  // A count that grows whenever the hierarchy may have changed: objects made or destroyed, parents,
  // sibling order or activity changed. Caches of hierarchy order compare it (inline: several of
  // them ask per graphic per frame).
  std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  FrameTime& GetTime();
  const FrameTime& GetTime() const;
  StoredSettings& Prefs();
  AppFacts& Facts();
  const AppFacts& Facts() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  friend class detail::WorldState;
  friend class detail::RoutineScheduler;

  WorldSystem* FindSystem(std::type_index type) const;
  WorldSystem& AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);

  std::uint64_t hierarchyVersion_ = 0;  // counted by the state (WorldState::hierarchyVersion)
  std::unique_ptr<detail::WorldState> state_;
};

}  // namespace engine
