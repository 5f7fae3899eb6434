/*
 * Forwards the start and end of a drag to VuiEvent: the start goes to onDragHandle and the end to
 * onDropHandle, each with the dragged object and the pointer delta. Null event data is ignored.
 */
#include "view/ui/c_drag_event.h"

#include "engine/core/type_builder.h"
#include "view/ui/vui_event.h"

namespace Vantor::View {

namespace {
// Widens the delta to three dimensions with z 0, so (3, -2) becomes (3, -2, 0).
engine::Vector3 DeltaOf(const engine::PointerEventData& data) { return {data.delta.x, data.delta.y, 0.0f}; }
}  // namespace

void CDragEvent::OnBeginDrag(const std::shared_ptr<engine::PointerEventData>& data) {
  if (data) VuiExtend::VuiEvent::onDragHandle(data->GetPointerDrag(), DeltaOf(*data));
}

void CDragEvent::OnEndDrag(const std::shared_ptr<engine::PointerEventData>& data) {
  if (data) VuiExtend::VuiEvent::onDropHandle(data->GetPointerDrag(), DeltaOf(*data));
}

void RegisterCDragEvent() {
  engine::ClassBuilder<CDragEvent>("CDragEvent")
      .Base<engine::Component>()
      .Method("OnBeginDrag", &CDragEvent::OnBeginDrag)
      .Method("OnEndDrag", &CDragEvent::OnEndDrag);
}

}  // namespace Vantor::View
