/*
 * Forwards a pointer click to the Vui click handler, but only while enable is true. Disabling
 * clears that flag at once, whereas enabling does not set it here: it starts a routine that calls
 * Active after waitSecond seconds.
 */
#include "view/ui/pointer_click_trigger.h"

#include "engine/core/routine.h"
#include "engine/core/type_builder.h"
#include "engine/ui/ui_event.h"
#include "host/plua.h"
#include "view/ui/vui_event.h"

namespace Vantor::View {

namespace {

// The Ref is tested after the wait because the trigger may have been destroyed meanwhile, and a
// raw pointer would then dangle.
engine::Routine ActivateLater(engine::Ref<PointerClickTrigger> trigger, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (trigger) trigger->Active();
}

}  // namespace

void PointerClickTrigger::OnPointerClick(engine::PointerEventData& eventData) {
  if (!enable) return;
  VuiExtend::VuiEvent::onClickHandle(GetSceneObject(), engine::EventArgument(eventData.shared_from_this()));
}

// Deliberately not the selectable's: the trigger has no state transitions to keep.
void PointerClickTrigger::OnEnable() {
  PLua::coroutine()->StartRoutine(ActivateLater(engine::Ref<PointerClickTrigger>(this), waitSecond));
}

void PointerClickTrigger::OnDisable() { enable = false; }

void RegisterPointerClickTrigger() {
  using P = PointerClickTrigger;
  engine::ClassBuilder<P>("PointerClickTrigger")
      .Base<engine::Selectable>()
      .Field("waitSecond", &P::waitSecond)
      .Field("enable", &P::enable)
      .Method("Active", &P::Active);
}

}  // namespace Vantor::View
