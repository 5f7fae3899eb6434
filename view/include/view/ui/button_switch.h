#pragma once
// ButtonSwitch: the pattern the button's state switches share (ButtonColorSwitch, ButtonImageSwitch,
// ButtonTextColorSwitch, ButtonScale). Each takes the TButton of its object when it wakes, shows its
// normal state and follows interactableChanged. Pointer down shows the down state; pointer up, pointer
// exit and enabling show the normal one. Only while the button is interactable does a state take
// effect; otherwise the switch shows its disabled state. Without a TButton the switch counts as
// interactable.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"
#include "view/ui/t_button.h"

class ButtonSwitch : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerExitHandler {
 public:
  engine::Ref<TButton> btn;

  void OnPointerDown(engine::PointerEventData&) override { Show(State::Down); }
  void OnPointerUp(engine::PointerEventData&) override { Show(State::Normal); }
  void OnPointerExit(engine::PointerEventData&) override { Show(State::Normal); }

 protected:
  enum class State { Down, Normal };

  virtual void ApplyDown() = 0;
  virtual void ApplyNormal() = 0;
  virtual void ApplyDisabled() = 0;
  // The button's flag changed to `interactable`: by default its normal or its disabled state.
  virtual void InteractableChanged(bool interactable) {
    interactable ? ApplyNormal() : ApplyDisabled();
  }

  bool Interactable() const {
    const TButton* b = btn.Get();
    return !b || b->GetInteractable();
  }
  // `state` while interactable, else the disabled state.
  void Show(State state) {
    if (!Interactable()) ApplyDisabled();
    else if (state == State::Down) ApplyDown();
    else ApplyNormal();
  }

  void Awake() override;
  void OnEnable() override { Show(State::Normal); }
  void OnDestroy() override;

 private:
  engine::UIEventBase::ListenerId listener_ = 0;
};
