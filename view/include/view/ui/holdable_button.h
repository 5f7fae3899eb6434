#pragma once
// HoldableButton (global): an engine button that raises `onHoldFinish` every `time` seconds (scaled
// time) while it is held, and clicks on release instead of on the engine's click.
// - Pointer down: status 0, startTime = now. Pointer enter or exit: status -1 (a slide off cancels).
// - Each frame while status is 0 and now - startTime >= time: startTime = now, and onHoldFinish is
//   raised when the button is active and interactable.
// - Pointer up while status is 0: status -1, and a click (onClick) when the button is active and
//   interactable and the pointer is not moving (also after a hold fired).
// Thread: main thread only.

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"

class HoldableButton final : public engine::Button {
 public:
  float time = 2.0f;
  std::shared_ptr<engine::UIEvent<>> onHoldFinish = std::make_shared<engine::UIEvent<>>();
  int status = -1;
  float startTime = 0.0f;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  float Now() const;
};
