// engine::Button: clicks into onClick.

#include "engine/ui/button.h"

#include "engine/core/type_builder.h"

namespace engine {

void Button::SetOnClick(std::shared_ptr<UIEvent<>> event) {
  ReplaceEvent(onClick_, std::move(event));
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // A shared hold: a listener may replace the event or destroy the button.
  const std::shared_ptr<UIEvent<>> event = onClick_;
  event->Invoke();
}

void RegisterButton() {
  if (ClassOfOrNull<Button>()) return;
  ClassBuilder<Button>("Button")
      .Base<Selectable>()
      .Property("onClick", &Button::GetOnClick, &Button::SetOnClick)
      .Method("OnPointerClick", &Button::OnPointerClick);
}

}  // namespace engine
