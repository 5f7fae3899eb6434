// engine::Toggle: on and off, its check mark, and its value event.

#include "engine/ui/toggle.h"

#include "engine/core/type_builder.h"

namespace engine {

// Keeps a boolean state and shows it by enabling or disabling one graphic. Set ignores an
// unchanged value, stores a new one, brings the graphic in line and only then invokes the event,
// so listeners see the finished state.
void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = Ref<Graphic>(graphic);
  ShowGraphic();
}

void Toggle::SetOnValueChanged(std::shared_ptr<UIEventBool> event) {
  ReplaceEvent(onValueChanged_, std::move(event));
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // The state may have changed before this point, so the graphic is matched to it again.
  ShowGraphic();
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  isOn_ = value;
  ShowGraphic();
  if (!notify) return;
  // The local copy keeps the event alive if a listener replaces onValueChanged_ while Invoke is
  // running.
  const std::shared_ptr<UIEventBool> event = onValueChanged_;
  event->Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* graphic = graphic_.Get(); graphic && graphic->IsEnabled() != isOn_) graphic->SetEnabled(isOn_);
}

void RegisterToggle() {
  if (ClassOfOrNull<Toggle>()) return;
  ClassBuilder<Toggle>("Toggle")
      .Base<Selectable>()
      .Property("isOn", &Toggle::GetIsOn, &Toggle::SetIsOn)
      .Property("graphic", &Toggle::GetGraphic, &Toggle::SetGraphic)
      .Property("onValueChanged", &Toggle::GetOnValueChanged, &Toggle::SetOnValueChanged)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Method("OnPointerClick", &Toggle::OnPointerClick);
}

}  // namespace engine
