#pragma once
// The lifecycle moments at which the engine calls a component, in one table (ORDER Moment).
// The order of a frame and the rules of each moment are written in component.h and world.h.

#include <cstdint>

namespace engine {

// ORDER Moment: keep in step with kMomentNames in lifecycle.cpp.
enum class Moment : std::uint8_t {
  Awake,                            // created (first time its object is active in the hierarchy)
  OnEnable,                         // became active and enabled
  Start,                            // before the first Update after it was first enabled
  Update,                           // every frame
  LateUpdate,                       // every frame, after every Update and routine of the frame
  OnDisable,                        // stopped being active and enabled
  OnDestroy,                        // destroyed (only components that had their Awake)
  OnBeforeTransformParentChanged,   // its object (or an ancestor) is about to get a new parent
  OnTransformParentChanged,         // its object (or an ancestor) got a new parent
  OnTransformChildrenChanged,       // its object's direct children changed
  OnRectTransformDimensionsChange,  // its object's UI rectangle changed size
  OnApplicationPause,
  OnApplicationFocus,
  OnApplicationQuit,
  Count
};

// The hook's name as written in code ("Update", "OnDestroy", ...).
const char* MomentName(Moment moment);

}  // namespace engine
