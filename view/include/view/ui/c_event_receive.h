#pragma once
// Vantor::VuiExtend::CEventReceive: forwards the UI events it is bound to (event-trigger entries and
// click lists of a template, or script calls) to the VuiEvent slots. It handles no event itself: only
// what a template binds to its operations reaches it.
//
// The sender is always the event system's selected object (for the event operations: the one the
// event data names), not the object under the pointer. A drag passes the pointer delta as a Vector3
// (z 0); the other event operations pass the event data. OnButtonClick and OnCustomerEvent pass the
// argument bound in the template. Null event data is ignored.
//
// Thread: main thread only.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_data.h"

namespace Vantor::VuiExtend {

class CEventReceive final : public engine::Component {
 public:
  void OnPointerDown(const std::shared_ptr<engine::PointerEventData>& data);
  void OnPointerUp(const std::shared_ptr<engine::PointerEventData>& data);
  void OnDrag(const std::shared_ptr<engine::PointerEventData>& data);
  void OnDrop(const std::shared_ptr<engine::PointerEventData>& data);
  void OnPointerClick(const std::shared_ptr<engine::PointerEventData>& data);
  void OnSelect(const std::shared_ptr<engine::BaseEventData>& data);
  void OnCancel(const std::shared_ptr<engine::BaseEventData>& data);
  void OnButtonClick(engine::Component* arg);
  void OnButtonClick(engine::SceneObject* arg);
  void OnCustomerEvent(engine::Component* arg);
  void OnCustomerEvent(engine::SceneObject* arg);
};

}  // namespace Vantor::VuiExtend
