#pragma once
// TButton (global): the engine's button with change notices for its interactable flag and for a
// warning flag, which the button switches (button_*_switch.h, button_scale.h) follow.
// - interactable: setting a different value sets the engine's flag, then raises interactableChanged
//   with it; the same value does nothing.
// - warning: setting stores it and raises warningChanged every time, changed or not.
// When destroyed, every listener of its click event is removed.
// Thread: main thread only.

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"

class TButton : public engine::Button {
 public:
  // Several listeners may join (AddListener) and leave (RemoveListener by id).
  const std::shared_ptr<engine::UIEventBool> interactableChanged = std::make_shared<engine::UIEventBool>();
  const std::shared_ptr<engine::UIEventBool> warningChanged = std::make_shared<engine::UIEventBool>();

  bool GetInteractable() const override { return engine::Button::GetInteractable(); }
  void SetInteractable(bool value) override;
  bool GetWarning() const { return _warning; }
  void SetWarning(bool value);

 protected:
  void OnDestroy() override;

 private:
  bool _warning = false;
};
