#pragma once
// The handlers of UI events, and the calls that deliver an event to them.
//
// A component takes an event by deriving the event's handler (Button derives PointerClickHandler, say).
// Delivery:
// - Execute<H>(object, data): every active and enabled component of `object` that is an H gets the
//   event, in component order. True when one did.
// - ExecuteHierarchy<H>(object, data): the event goes to the nearest object at or above `object` that
//   has such a component (Execute there); that object is returned, or null when none.
// - GetEventHandler<H>(object): that nearest object, without delivering anything.
// A destroyed or null object gets nothing. A handler that destroys its own object or others stops
// their handlers from being called. An exception thrown from a handler is logged with its hook, type
// and object, and the other handlers still run.
//
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

class BaseEventData;
class PointerEventData;

// One interface per event: the hook that takes it and the data it carries.
#define ENGINE_UI_EVENT_HANDLER(Handler, Hook, DataType)                        \
  class Handler {                                                                 \
   public:                                                                        \
    using Data = DataType;                                                        \
    static constexpr const char* kHook = #Hook;                                   \
    virtual void Hook(DataType& eventData) = 0;                                   \
    static void Deliver(Handler& handler, DataType& data) { handler.Hook(data); } \
                                                                                  \
   protected:                                                                     \
    ~Handler() = default;                                                         \
  };

ENGINE_UI_EVENT_HANDLER(PointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_UI_EVENT_HANDLER(PointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_UI_EVENT_HANDLER(PointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_UI_EVENT_HANDLER(PointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_UI_EVENT_HANDLER(PointerClickHandler, OnPointerClick, PointerEventData)
ENGINE_UI_EVENT_HANDLER(InitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_UI_EVENT_HANDLER(BeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_UI_EVENT_HANDLER(DragHandler, OnDrag, PointerEventData)
ENGINE_UI_EVENT_HANDLER(EndDragHandler, OnEndDrag, PointerEventData)
ENGINE_UI_EVENT_HANDLER(DropHandler, OnDrop, PointerEventData)
ENGINE_UI_EVENT_HANDLER(SelectHandler, OnSelect, BaseEventData)
ENGINE_UI_EVENT_HANDLER(DeselectHandler, OnDeselect, BaseEventData)
ENGINE_UI_EVENT_HANDLER(CancelHandler, OnCancel, BaseEventData)

#undef ENGINE_UI_EVENT_HANDLER

namespace ExecuteEvents {

namespace detail {
using Matches = bool (*)(const Component& component);
using Call = void (*)(Component& component, void* data);
bool Execute(SceneObject* object, const char* hook, Matches matches, Call call, void* data);
SceneObject* FindHandler(SceneObject* from, Matches matches);

template <class H>
bool Is(const Component& component) {
  return dynamic_cast<const H*>(&component) != nullptr;
}
template <class H>
void Send(Component& component, void* data) {
  H::Deliver(dynamic_cast<H&>(component), *static_cast<typename H::Data*>(data));
}
}  // namespace detail

template <class H>
bool Execute(SceneObject* object, typename H::Data& data) {
  return detail::Execute(object, H::kHook, &detail::Is<H>, &detail::Send<H>, &data);
}

template <class H>
SceneObject* GetEventHandler(SceneObject* from) {
  return detail::FindHandler(from, &detail::Is<H>);
}

template <class H>
SceneObject* ExecuteHierarchy(SceneObject* from, typename H::Data& data) {
  SceneObject* handler = GetEventHandler<H>(from);
  if (handler) Execute<H>(handler, data);
  return handler;
}

}  // namespace ExecuteEvents

}  // namespace engine
