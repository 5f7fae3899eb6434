// engine::EventTrigger: events to the entries of their type.

#include "engine/ui/event_trigger.h"

#include "engine/core/type_builder.h"

namespace engine {

// The size is read again on each pass, so an entry that a callback appends is still reached by
// this Send.
void EventTrigger::Send(EventTriggerType type, BaseEventData& eventData) {
  std::shared_ptr<BaseEventData> shared;
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    // A shared hold: a callback may change the list.
    const std::shared_ptr<Entry> entry = triggers[i];
    // Null entries and entries without a callback are passed over, so a half-filled list does no
    // harm.
    if (!entry || entry->eventID != type || !entry->callback) continue;
    // The shared pointer is made only at the first matching entry and then handed to the later
    // ones, so an event nobody listens for costs just the walk.
    if (!shared) shared = SharedEventData(eventData);
    entry->callback->Invoke(shared);
  }
}

void RegisterEventTrigger() {
  // A second call finds the class registered and returns before building anything twice.
  if (ClassOfOrNull<EventTrigger>()) return;
  using T = EventTriggerType;
  EnumBuilder<T>("EventTriggerType")
      .Value("PointerEnter", T::PointerEnter)
      .Value("PointerExit", T::PointerExit)
      .Value("PointerDown", T::PointerDown)
      .Value("PointerUp", T::PointerUp)
      .Value("PointerClick", T::PointerClick)
      .Value("Drag", T::Drag)
      .Value("Drop", T::Drop)
      .Value("Select", T::Select)
      .Value("Deselect", T::Deselect)
      .Value("InitializePotentialDrag", T::InitializePotentialDrag)
      .Value("BeginDrag", T::BeginDrag)
      .Value("EndDrag", T::EndDrag)
      .Value("Cancel", T::Cancel);
  using E = EventTrigger::Entry;
  // Scripts create entries as shared_ptr, the form the triggers list holds and Send takes its
  // share of.
  ClassBuilder<E>("EventTriggerEntry")
      .Constructor([] { return std::make_shared<E>(); })
      .Field("eventID", &E::eventID)
      .Property("callback", [](const E& e) { return e.callback; },
                [](E& e, std::shared_ptr<UIEventData> callback) {
                  ReplaceEvent(e.callback, std::move(callback));
                });
  ClassBuilder<EventTrigger>("EventTrigger").Base<Component>().Field("triggers", &EventTrigger::triggers);
}

}  // namespace engine
