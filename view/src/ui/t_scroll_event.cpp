/*
 * Passes the end of a drag to a callback, if one is set, with the delta of that last event.
 */
#include "view/ui/t_scroll_event.h"

#include "engine/core/type_builder.h"
#include "engine/math/vector2.h"
#include "foundation/scripting/tgui_utils.h"
#include "script/call_reported.h"

namespace Vantor::View {

void TScrollEvent::OnEndDrag(engine::PointerEventData& eventData) {
  if (onEndDrag) script::CallReported(onEndDrag, engine::Vector2(eventData.delta.x, eventData.delta.y));
}

namespace {
// Wraps the member call in a free function, whose address SlotFor takes as a template argument.
void DestroyScrollEvent(TScrollEvent& reporter) { reporter.Destroy(); }
}  // namespace

void RegisterTScrollEvent() {
  using T = TScrollEvent;
  engine::ClassBuilder<T>("TScrollEvent")
      .Base<engine::Component>()
      .Field("onEndDrag", &T::onEndDrag)
      .Method("OnEndDrag", &T::OnEndDrag)
      .Method("Destroy", &T::Destroy)
      .Method("OnDestory", &T::OnDestory);
  TGUIUtils::SetSlot(10, &TGUIUtils::SlotFor<T, &DestroyScrollEvent>);
}

}  // namespace Vantor::View
