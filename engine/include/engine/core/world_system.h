#pragma once
// engine::WorldSystem: the per-World state of an engine area that lives outside the core (the UI's
// canvases, rebuild lists and draw record; the cameras; input). The World owns its systems, makes
// each on first use (World::System<T>()) and destroys them after every scene object, so components
// may reach their system from any hook, OnDestroy of the World's teardown included.
//
// A system that has per-frame work joins a frame stage (World::JoinFrameStage). The core runs the
// stages at fixed places of the frame (world.h): Input after Start, UI after LateUpdate. Inside one
// stage systems run by ascending order number, then in the order they joined. An exception thrown
// from a stage is logged and the frame goes on.
//
// Thread: main thread only.

#include <cstdint>

namespace engine {

class World;

// ORDER FrameStage: the frame runs them in this order (see world.h for where).
enum class FrameStage : std::uint8_t {
  Input,  // after Start: injected input, then the event system
  UI,     // after LateUpdate: layout, graphic rebuilds, the draw record
  Count
};

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Called once per frame for every stage the system joined (a system that joins none keeps the default).
  virtual void RunFrameStage(FrameStage stage) { (void)stage; }
  // Names the system in error lines ("Exception in the UI stage of <name>: ...").
  virtual const char* SystemName() const = 0;
};

}  // namespace engine
