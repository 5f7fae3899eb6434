/*
 * Turns pointer events into a press gesture with script callbacks. The state is kept in status: 0
 * while pressed with the pointer inside, 1 after the pointer has left during the press, -1 once
 * the press has ended. Down starts it, exit and enter switch between 0 and 1, and up or ForceEnd
 * closes it. Down, exit, enter and up also pass the event on to engine::Button after their
 * callbacks.
 */
#include "view/ui/yaya_button.h"

#include "engine/core/type_builder.h"
#include "script/call_reported.h"

// An unset delegate is skipped, so a script may fill just the events it needs. The button itself
// is the callback's argument.
void YayaButton::Raise(const Delegate& event) {
  if (event) script::CallReported(event, this);
}

void YayaButton::ForceEnd() {
  // Resetting first means the pointer-up that still follows finds -1 and raises no second
  // DoneEvent. DoneEvent is raised here whatever the status was, even with no press running.
  status = -1;
  Raise(DoneEvent);
}

// Left empty so that a click does not reach engine::Button from here; the press callbacks report
// the gesture instead.
void YayaButton::OnPointerClick(engine::PointerEventData&) {}

void YayaButton::OnPointerDown(engine::PointerEventData& eventData) {
  status = 0;
  Raise(StartEvent);
  engine::Button::OnPointerDown(eventData);
}

void YayaButton::OnPointerExit(engine::PointerEventData& eventData) {
  // Leaving counts only during a press. A pointer passing over an unpressed button has status -1
  // and raises nothing.
  if (status == 0) {
    Raise(CancelingEvent);
    status = 1;
  }
  engine::Button::OnPointerExit(eventData);
}

void YayaButton::OnPointerEnter(engine::PointerEventData& eventData) {
  if (status == 1) {
    Raise(RestartEvent);
    status = 0;
  }
  engine::Button::OnPointerEnter(eventData);
}

void YayaButton::OnPointerUp(engine::PointerEventData& eventData) {
  // Where the pointer was at release decides the result. Down, exit, up raises StartEvent,
  // CancelingEvent, CancelEvent; down, exit, enter, up raises StartEvent, CancelingEvent,
  // RestartEvent, DoneEvent.
  if (status == 1)
    Raise(CancelEvent);
  else if (status == 0)
    Raise(DoneEvent);
  status = -1;
  engine::Button::OnPointerUp(eventData);
}

void YayaButton::Update() { Raise(UpdateEvent); }

namespace Vantor::View {

void RegisterYayaButton() {
  using T = YayaButton;
  using Event = engine::PointerEventData;
  // The delegates are set only; reading one gives nil.
  auto setOnly = [](T::Delegate T::*slot) {
    // The setter captures the member pointer by value, so it stays valid after setOnly returns and
    // the same lambda serves all six delegates.
    return std::make_pair([](T&) { return T::Delegate(); }, [slot](T& b, T::Delegate fn) { b.*slot = std::move(fn); });
  };
  const auto start = setOnly(&T::StartEvent);
  const auto canceling = setOnly(&T::CancelingEvent);
  const auto restart = setOnly(&T::RestartEvent);
  const auto cancel = setOnly(&T::CancelEvent);
  const auto done = setOnly(&T::DoneEvent);
  const auto update = setOnly(&T::UpdateEvent);
  engine::ClassBuilder<T>("YayaButton")
      .Base<engine::Button>()
      .Method("OnPointerClick", [](T& b, Event& e) { b.OnPointerClick(e); })
      .Method("OnPointerDown", [](T& b, Event& e) { b.OnPointerDown(e); })
      .Method("OnPointerEnter", [](T& b, Event& e) { b.OnPointerEnter(e); })
      .Method("OnPointerExit", [](T& b, Event& e) { b.OnPointerExit(e); })
      .Method("OnPointerUp", [](T& b, Event& e) { b.OnPointerUp(e); })
      .Method("ForceEnd", &T::ForceEnd)
      .Method("Update", [](T& b) { b.Update(); })
      .Property("StartEvent", start.first, start.second)
      .Property("CancelingEvent", canceling.first, canceling.second)
      .Property("RestartEvent", restart.first, restart.second)
      .Property("CancelEvent", cancel.first, cancel.second)
      .Property("DoneEvent", done.first, done.second)
      .Property("UpdateEvent", update.first, update.second);
}

}  // namespace Vantor::View
