/*
 * A button that raises an event when its interactable or warning state is set, with scripts
 * writing through the same setters.
 */
#include "view/ui/t_button.h"

#include "engine/core/type_builder.h"

void TButton::SetInteractable(bool value) {
  // Listeners hear only real changes here, whereas SetWarning invokes on every call, even with an
  // unchanged value.
  if (value == engine::Button::GetInteractable()) return;
  engine::Button::SetInteractable(value);
  interactableChanged->Invoke(value);
}

void TButton::SetWarning(bool value) {
  _warning = value;
  warningChanged->Invoke(value);
}

void TButton::OnDestroy() {
  engine::Button::OnDestroy();
  GetOnClick()->RemoveAllListeners();
}

namespace Vantor::View {

void RegisterTButton() {
  engine::ClassBuilder<TButton>("TButton")
      .Base<engine::Button>()
      .Property("interactable", &TButton::GetInteractable, &TButton::SetInteractable)
      .Property("warning", &TButton::GetWarning, &TButton::SetWarning);
}

}  // namespace Vantor::View
