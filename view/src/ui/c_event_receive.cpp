/*
 * Forwards UI events to the handlers of VuiEvent. Pointer, select and cancel events name the
 * object selected in their own event data as the sender and are ignored when that data is null.
 * The OnButtonClick and OnCustomerEvent overloads carry no event data, so they take the sender
 * from the event system's current selection and pass on the argument they were given.
 */
#include "view/ui/c_event_receive.h"

#include "engine/core/type_builder.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"
#include "view/ui/vui_event.h"

namespace Vantor::VuiExtend {

namespace {

// Second argument of the handlers fed from event data, except onDragHandle, which gets the result
// of DeltaOf.
engine::Variant AsArgument(const std::shared_ptr<engine::BaseEventData>& data) { return engine::EventArgument(data); }

engine::Vector3 DeltaOf(const engine::PointerEventData& data) { return {data.delta.x, data.delta.y, 0.0f}; }

// Gives null when there is no current event system, so the callers need no check of their own.
engine::SceneObject* CurrentSelection() {
  engine::EventSystem* events = engine::EventSystem::Current();
  return events ? events->GetCurrentSelectedGameObject() : nullptr;
}

// Nil for no object, so the script sees an empty sender as nil.
engine::Variant ObjectArgument(engine::Object* object) {
  return object ? engine::Variant(engine::Ref<engine::Object>(object)) : engine::Variant();
}

}  // namespace

// Shares onPressHandle with OnPointerUp; apart from the event data itself, nothing is passed that
// tells the two apart.
void CEventReceive::OnPointerDown(const std::shared_ptr<engine::PointerEventData>& data) {
  if (data) VuiEvent::onPressHandle(data->GetSelectedObject(), AsArgument(data));
}

void CEventReceive::OnPointerUp(const std::shared_ptr<engine::PointerEventData>& data) {
  if (data) VuiEvent::onPressHandle(data->GetSelectedObject(), AsArgument(data));
}

void CEventReceive::OnDrag(const std::shared_ptr<engine::PointerEventData>& data) {
  if (data) VuiEvent::onDragHandle(data->GetSelectedObject(), DeltaOf(*data));
}

// A drop passes the whole event data here, whereas CDragEvent passes only the delta to the same
// handler.
void CEventReceive::OnDrop(const std::shared_ptr<engine::PointerEventData>& data) {
  if (data) VuiEvent::onDropHandle(data->GetSelectedObject(), AsArgument(data));
}

void CEventReceive::OnPointerClick(const std::shared_ptr<engine::PointerEventData>& data) {
  if (data) VuiEvent::onClickHandle(data->GetSelectedObject(), AsArgument(data));
}

void CEventReceive::OnSelect(const std::shared_ptr<engine::BaseEventData>& data) {
  if (data) VuiEvent::onSelectHandle(data->GetSelectedObject(), AsArgument(data));
}

void CEventReceive::OnCancel(const std::shared_ptr<engine::BaseEventData>& data) {
  if (data) VuiEvent::onCancelHandle(data->GetSelectedObject(), AsArgument(data));
}

// The sender is whatever is selected at the moment of the call, and it may be null.
void CEventReceive::OnButtonClick(engine::Component* arg) { VuiEvent::onClickHandle(CurrentSelection(), ObjectArgument(arg)); }

void CEventReceive::OnButtonClick(engine::SceneObject* arg) { VuiEvent::onClickHandle(CurrentSelection(), ObjectArgument(arg)); }

// This handler takes its sender as a Variant too, so the selection is wrapped as well and a
// missing one arrives as nil.
void CEventReceive::OnCustomerEvent(engine::Component* arg) {
  VuiEvent::onCustomerHandle(ObjectArgument(CurrentSelection()), ObjectArgument(arg));
}

void CEventReceive::OnCustomerEvent(engine::SceneObject* arg) {
  VuiEvent::onCustomerHandle(ObjectArgument(CurrentSelection()), ObjectArgument(arg));
}

void RegisterCEventReceive() {
  using C = CEventReceive;
  using engine::Component;
  using engine::SceneObject;
  // OnButtonClick and OnCustomerEvent have two overloads each, registered under one name. The
  // casts are needed because the address of an overloaded method is ambiguous without a target
  // type.
  engine::ClassBuilder<C>("Vantor.VuiExtend.CEventReceive")
      .Base<Component>()
      .Method("OnPointerDown", &C::OnPointerDown)
      .Method("OnPointerUp", &C::OnPointerUp)
      .Method("OnDrag", &C::OnDrag)
      .Method("OnDrop", &C::OnDrop)
      .Method("OnPointerClick", &C::OnPointerClick)
      .Method("OnSelect", &C::OnSelect)
      .Method("OnCancel", &C::OnCancel)
      .Method("OnButtonClick", static_cast<void (C::*)(Component*)>(&C::OnButtonClick))
      .Method("OnButtonClick", static_cast<void (C::*)(SceneObject*)>(&C::OnButtonClick))
      .Method("OnCustomerEvent", static_cast<void (C::*)(Component*)>(&C::OnCustomerEvent))
      .Method("OnCustomerEvent", static_cast<void (C::*)(SceneObject*)>(&C::OnCustomerEvent));
}

}  // namespace Vantor::VuiExtend
