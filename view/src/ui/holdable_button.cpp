/*
 * Adds a repeating hold event to a button and moves its click to the release. OnPointerDown sets
 * status to 0 and starts the clock; while status stays 0, Update fires onHoldFinish each time the
 * period in time has passed. Entering or leaving the button sets status to -1, which stops the
 * hold and keeps the release from clicking.
 */
#include "view/ui/holdable_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

float HoldableButton::Now() const { return static_cast<float>(GetSceneObject()->GetWorld().GetTime().Time()); }

// The click comes on release (OnPointerUp), so the engine's click is not passed on.
void HoldableButton::OnPointerClick(engine::PointerEventData&) {}

void HoldableButton::OnPointerDown(engine::PointerEventData& eventData) {
  status = 0;
  startTime = Now();
  engine::Button::OnPointerDown(eventData);
}

void HoldableButton::OnPointerEnter(engine::PointerEventData& eventData) {
  status = -1;
  engine::Button::OnPointerEnter(eventData);
}

void HoldableButton::OnPointerExit(engine::PointerEventData& eventData) {
  status = -1;
  engine::Button::OnPointerExit(eventData);
}

void HoldableButton::OnPointerUp(engine::PointerEventData& eventData) {
  if (status == 0) {
    // Cleared before Press, so the hold has already ended when the click handlers run.
    status = -1;
    if (!eventData.IsPointerMoving()) Press();  // Press checks active and interactable
  }
  engine::Button::OnPointerUp(eventData);
}

void HoldableButton::Update() {
  if (status != 0) return;
  const float now = Now();
  if (now - startTime < time) return;
  // Restarting the clock while status stays 0 makes the hold repeat: with time 0.5, a press of 1.6
  // seconds fires about three times. It restarts even if the button is not interactable, so that
  // period is skipped, not postponed.
  startTime = now;
  if (IsActiveAndEnabled() && IsInteractable()) onHoldFinish->Invoke();
}

namespace Vantor::View {

void RegisterHoldableButton() {
  using T = HoldableButton;
  using Event = engine::PointerEventData;
  engine::ClassBuilder<T>("HoldableButton")
      .Base<engine::Button>()
      .Field("time", &T::time)
      .Property("onHoldFinish", [](T& b) { return b.onHoldFinish; },
                [](T& b, std::shared_ptr<engine::UIEvent<>> e) {
                  // Update invokes the event without a null check, so assigning null installs an
                  // empty event instead.
                  b.onHoldFinish = e ? std::move(e) : std::make_shared<engine::UIEvent<>>();
                })
      .Method("OnPointerClick", [](T& b, Event& e) { b.OnPointerClick(e); })
      .Method("OnPointerEnter", [](T& b, Event& e) { b.OnPointerEnter(e); })
      .Method("OnPointerUp", [](T& b, Event& e) { b.OnPointerUp(e); })
      .Method("OnPointerExit", [](T& b, Event& e) { b.OnPointerExit(e); })
      .Method("OnPointerDown", [](T& b, Event& e) { b.OnPointerDown(e); });
}

}  // namespace Vantor::View
