#pragma once
// PointerInput: the touch half of the event system: one PointerEventData per finger that is down,
// and the press, move, drag and release steps that turn a touch into handler calls (event_system.h
// gives the rules).

#include <memory>
#include <utility>
#include <vector>

#include "engine/input/touch.h"
#include "engine/ui/event_data.h"

namespace engine {

class EventSystem;

class PointerInput {
 public:
  explicit PointerInput(EventSystem& system) : system_(system) {}

  // One frame: every touch in list order; fingers that are no longer listed are dropped.
  void Process(const std::vector<Touch>& touches);
  // Lets every finger go as cancelled (the event system is being disabled).
  void ReleaseAll();
  // True when that finger (any for -1) is over an object hit by a raycaster.
  bool IsOverObject(int pointerId) const;

 private:
  using Data = std::shared_ptr<PointerEventData>;

  Data& DataFor(int finger);
  void Press(PointerEventData& data);
  void Release(PointerEventData& data, bool cancelled);
  void Move(PointerEventData& data);
  void Drag(PointerEventData& data);
  void SelectFor(SceneObject* hit, PointerEventData& data);
  void HoverTo(PointerEventData& data, SceneObject* target);
  bool ShouldStartDrag(const PointerEventData& data) const;

  EventSystem& system_;
  std::vector<std::pair<int, Data>> pointers_;
  std::vector<RaycastResult> hits_;  // kept for its capacity
};

}  // namespace engine
