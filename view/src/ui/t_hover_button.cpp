/*
 * A button that can be dragged about its canvas and reports how hard it is pressed. Awake caches
 * the transforms and canvas that dragging and pressure reading use. The pointer handlers keep two
 * states: isDraging, which holds back clicks, and status, which is 1 only between a press and the
 * next release or exit. Update polls the touches while status is 1 and passes a pressure ratio to
 * pressureChange.
 */
#include "view/ui/t_hover_button.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform_utility.h"

void THoverButton::Awake() {
  TButton::Awake();
  rt = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this));
  // Looked up once. With no canvas above, canvas_rt stays empty and OnDrag does nothing.
  canvas = engine::Ref<engine::Canvas>(GetSceneObject()->GetComponentInParent<engine::Canvas>());
  if (engine::Canvas* c = canvas.Get()) canvas_rt = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(c));
}

void THoverButton::OnEnable() {
  Restore();
  TButton::OnEnable();
}

const engine::Camera* THoverButton::CanvasCamera() const {
  const engine::Canvas* c = canvas.Get();
  // An overlay canvas is drawn straight in screen space, so the point conversion takes no camera.
  if (!c || c->GetRenderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay) return nullptr;
  return c->GetWorldCamera();
}

void THoverButton::OnBeginDrag(engine::PointerEventData&) { isDraging = true; }
void THoverButton::OnEndDrag(engine::PointerEventData&) { isDraging = false; }

void THoverButton::OnDrag(engine::PointerEventData& eventData) {
  engine::RectTransform* self = rt.Get();
  engine::RectTransform* area = canvas_rt.Get();
  engine::RectTransform* parent = self ? dynamic_cast<engine::RectTransform*>(self->GetParent()) : nullptr;
  if (!self || !area || !parent) return;
  const auto local =
      engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, eventData.position, CanvasCamera());
  if (!local) return;
  // The button's centre may move half the canvas less half the button each way, which keeps its
  // edges inside. With a canvas 1000 wide and a button 200 wide, x stays within -400 to 400.
  const engine::Vector2 room = area->GetSizeDelta() * 0.5f - self->GetSizeDelta() * 0.5f;
  self->SetAnchoredPosition({std::clamp(local->x, -room.x, room.x), std::clamp(local->y, -room.y, room.y)});
}

void THoverButton::OnPointerDown(engine::PointerEventData& eventData) {
  status = 1;
  TButton::OnPointerDown(eventData);
}

void THoverButton::OnPointerUp(engine::PointerEventData& eventData) {
  status = 0;
  Restore();
  TButton::OnPointerUp(eventData);
}

void THoverButton::OnPointerExit(engine::PointerEventData& eventData) {
  status = 0;
  Restore();
  TButton::OnPointerExit(eventData);
}

void THoverButton::OnPointerClick(engine::PointerEventData& eventData) {
  // A click that arrives while the drag flag is still set is dropped, so moving the button does
  // not also press it.
  if (!isDraging) TButton::OnPointerClick(eventData);
}

void THoverButton::Update() {
  if (status != 1 || !pressureChange || !engine::Input::TouchPressureSupported()) return;
  const engine::RectTransform* self = rt.Get();
  if (!self) return;
  // Touches are tested by position, not by the pointer that pressed, so two fingers on the button
  // give two calls in one frame.
  for (const engine::Touch& touch : engine::Input::Touches()) {
    const auto local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*self, touch.position, CanvasCamera());
    if (!local || !self->GetRect().Contains(*local)) continue;
    // Full strength is reached at 80% of the device's range. With a maximum of 5, m is 4: a
    // pressure of 2 reports 0.5, and 4 or more reports 1.
    const float m = 0.8f * touch.maximumPossiblePressure;
    if (m <= 0.0f) continue;  // a touch without a pressure range has nothing to report
    pressureChange(std::min(m, touch.pressure) / m);
  }
}

namespace Vantor::View {

void RegisterTHoverButton() {
  using Event = engine::PointerEventData;
  // The callbacks can only be set from scripts; reading one gives nil.
  engine::ClassBuilder<THoverButton>("THoverButton")
      .Base<TButton>()
      .Method("OnBeginDrag", [](THoverButton& b, Event& e) { b.OnBeginDrag(e); })
      .Method("OnDrag", [](THoverButton& b, Event& e) { b.OnDrag(e); })
      .Method("OnEndDrag", [](THoverButton& b, Event& e) { b.OnEndDrag(e); })
      .Method("OnPointerDown", [](THoverButton& b, Event& e) { b.OnPointerDown(e); })
      .Method("OnPointerUp", [](THoverButton& b, Event& e) { b.OnPointerUp(e); })
      .Method("OnPointerExit", [](THoverButton& b, Event& e) { b.OnPointerExit(e); })
      .Method("OnPointerClick", [](THoverButton& b, Event& e) { b.OnPointerClick(e); })
      .Property("pressureChange", [](THoverButton&) { return std::function<void(float)>(); },
                [](THoverButton& b, std::function<void(float)> fn) { b.pressureChange = std::move(fn); })
      .Property("restoreEvent", [](THoverButton&) { return std::function<void()>(); },
                [](THoverButton& b, std::function<void()> fn) { b.restoreEvent = std::move(fn); });
}

}  // namespace Vantor::View
