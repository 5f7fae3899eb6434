#pragma once
// engine::EventSystem: turns the frame's touches and keys into UI events and keeps the selected object.
//
// Current: the first enabled event system of the World (EventSystem::Current()); only it processes
// input, in the frame's Input stage right after the input system (so handlers run before Update).
//
// Each frame, in this order:
// 1. Escape went down: the selected object gets a cancel event (its own cancel handlers).
// 2. Every touch, in the order of the touch list (pointer_input.h has the details):
//    - a press selects the nearest object at or above the hit that holds an event trigger or an
//      interactable selectable (else nothing is selected), then goes down to the nearest down handler
//      at or above the hit (the press object; without one the nearest click handler), and the nearest
//      drag handler becomes the drag object (it gets OnInitializePotentialDrag);
//    - enter and exit follow the hit: every object from the hit up to the first one the pointer was
//      already over gets enter, those it left get exit;
//    - a drag begins once the pointer has moved more than pixelDragThreshold pixels (10) from where it
//      was pressed (at the first movement when the press turned the threshold off); a drag object that
//      is not the press object then takes the press away (the press object gets up and no click);
//    - a release sends up to the press object, click when the nearest click handler at or above the
//      release's hit is the press object, else drop to the nearest drop handler when dragging; then
//      end drag, then exit from everything hovered. A cancelled touch sends up, end drag and exit only.
// A destroyed object gets no more events; the rest of the sequence goes on without it.
//
// Selection: SetSelectedGameObject sends deselect to the old object and select to the new one (their
// own handlers); selecting while a selection is being made is refused with an error line.
//
// Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

class PointerInput;

class EventSystem final : public Component {
 public:

  EventSystem();
  ~EventSystem() override;

  // The current World's current event system, or null.
  static EventSystem* Current();

  SceneObject* GetCurrentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(SceneObject* object);
  void SetSelectedGameObject(SceneObject* object, BaseEventData& eventData);
  bool AlreadySelecting() const { return selecting_; }

  int pixelDragThreshold = 10;

  // Every active raycaster's hits at the event's position, topmost first (ui_raycaster.h), with their
  // index set. `results` is cleared first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  // True when that finger (any finger for -1) is down over an object hit by a raycaster.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // One frame of input (above); the Input stage calls it on the current system.
  void Process();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SendCancel();

  Ref<SceneObject> selected_;
  bool selecting_ = false;
  std::unique_ptr<PointerInput> pointers_;
  std::vector<std::pair<UIRaycaster::Rank, RaycastResult>> ranked_;  // RaycastAll's buffer, kept for its capacity
};

// Registers EventSystem (base Component). Needs the event data and UIRaycaster registered first.
void RegisterEventSystem();

}  // namespace engine
