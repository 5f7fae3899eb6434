#pragma once
// PointerClickTrigger (a global script class): a selectable that forwards its clicks to the VuiEvent
// click slot with its own scene object as sender, but only once it has been enabled for `waitSecond`
// seconds (scaled time), so a click that lands while its screen opens is dropped.
//
// - Enabling schedules Active() after `waitSecond`. The delayed call runs on the script host's delay
//   holder (PLua::coroutine()), not on this component, so neither disabling nor deactivating the
//   object cancels it; destroying the trigger does (the call finds it gone). A scene load or
//   PLua.StopAllDelay ends it with the host's other delays.
// - Disabling clears `enable`. These two replace the selectable's own enable and disable handling.
//
// Thread: main thread only.

#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"

namespace Vantor::View {

class PointerClickTrigger final : public engine::Selectable, public engine::PointerClickHandler {
 public:
  float waitSecond = 1.0f;
  bool enable = false;

  void Active() { enable = true; }
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Vantor::View
