#pragma once
// CDragEvent (a global script class): forwards the begin-drag and end-drag entries a template binds
// to it. Unlike CEventReceive, the sender is the object being dragged (the event data's drag object):
// a begin drag goes to the drag slot, an end drag to the drop slot, each with the pointer delta as a
// Vector3 (z 0). Null event data is ignored.
//
// Thread: main thread only.

#include <memory>

#include "engine/core/component.h"
#include "engine/ui/event_data.h"

namespace Vantor::View {

class CDragEvent final : public engine::Component {
 public:
  void OnBeginDrag(const std::shared_ptr<engine::PointerEventData>& data);
  void OnEndDrag(const std::shared_ptr<engine::PointerEventData>& data);
};

}  // namespace Vantor::View
