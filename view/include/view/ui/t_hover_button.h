#pragma once
// THoverButton (global): a TButton that can be dragged within its canvas and reports touch pressure.
// - Dragging: each move puts the button's anchored position at the pointer (in its parent's space,
//   through the canvas's camera), clamped so that the button stays inside the canvas, sizes taken
//   from the rectangles' size fields. A click during a drag is not passed on.
// - status is 1 from pointer down to pointer up or exit; while it is 1 and the device reports
//   pressure, every frame each touch inside the button calls pressureChange with
//   min(m, pressure) / m, m = 0.8 x the touch's maximum pressure (1 from 80 % of the maximum on).
// - restoreEvent is called when the button is enabled, and on pointer up and exit.
// Thread: main thread only.

#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "view/ui/t_button.h"

class THoverButton final : public TButton,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
 public:
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::Canvas> canvas;
  bool isDraging = false;
  engine::Ref<engine::RectTransform> canvas_rt;
  int status = 0;
  std::function<void(float)> pressureChange;
  std::function<void()> restoreEvent;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  const engine::Camera* CanvasCamera() const;
  void Restore() const {
    if (restoreEvent) restoreEvent();
  }
};
