#pragma once
// YayaButton (global): an engine button that reports the phases of a press-and-hold with slide-off
// cancelling (recording a voice message). Each delegate gets the button and is skipped when unset.
// - Pointer down: status 0, StartEvent. Pointer exit while 0: CancelingEvent, status 1. Pointer enter
//   while 1: RestartEvent, status 0. Pointer up: CancelEvent from 1, DoneEvent from 0; status -1.
// - Every frame: UpdateEvent. ForceEnd: status -1 and DoneEvent. The engine's click is not passed on.
// Delegates made from script functions are called through script::CallReported.
// Thread: main thread only.

#include <functional>

#include "engine/ui/button.h"

class YayaButton final : public engine::Button {
 public:
  using Delegate = std::function<void(YayaButton*)>;

  int status = -1;
  Delegate StartEvent;
  Delegate CancelingEvent;
  Delegate RestartEvent;
  Delegate CancelEvent;
  Delegate DoneEvent;
  Delegate UpdateEvent;

  void ForceEnd();
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // The per-frame step (scripts may call it too).
  void Update() override;

 private:
  void Raise(const Delegate& event);
};
