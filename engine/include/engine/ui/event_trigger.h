#pragma once
// engine::EventTrigger: takes every UI event on its object and hands each to the entries of its type:
// an entry is an event type and a callback (UIEvent of the event's data). Scripts and content fill
// `triggers`; an object with an event trigger is selected by a press on it (event_system.h).
// Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

// ORDER EventTriggerType: the numbers are the ones scripts and content use.
enum class EventTriggerType : int {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Select = 9,
  Deselect = 10,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Cancel = 16,
};

class EventTrigger final : public Component,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler,
                           public InitializePotentialDragHandler,
                           public BeginDragHandler,
                           public DragHandler,
                           public EndDragHandler,
                           public DropHandler,
                           public SelectHandler,
                           public DeselectHandler,
                           public CancelHandler {
 public:

  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    std::shared_ptr<UIEventData> callback = std::make_shared<UIEventData>();
  };

  std::vector<std::shared_ptr<Entry>> triggers;

  void OnPointerEnter(PointerEventData& eventData) override { Send(EventTriggerType::PointerEnter, eventData); }
  void OnPointerExit(PointerEventData& eventData) override { Send(EventTriggerType::PointerExit, eventData); }
  void OnPointerDown(PointerEventData& eventData) override { Send(EventTriggerType::PointerDown, eventData); }
  void OnPointerUp(PointerEventData& eventData) override { Send(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(PointerEventData& eventData) override { Send(EventTriggerType::PointerClick, eventData); }
  void OnInitializePotentialDrag(PointerEventData& eventData) override {
    Send(EventTriggerType::InitializePotentialDrag, eventData);
  }
  void OnBeginDrag(PointerEventData& eventData) override { Send(EventTriggerType::BeginDrag, eventData); }
  void OnDrag(PointerEventData& eventData) override { Send(EventTriggerType::Drag, eventData); }
  void OnEndDrag(PointerEventData& eventData) override { Send(EventTriggerType::EndDrag, eventData); }
  void OnDrop(PointerEventData& eventData) override { Send(EventTriggerType::Drop, eventData); }
  void OnSelect(BaseEventData& eventData) override { Send(EventTriggerType::Select, eventData); }
  void OnDeselect(BaseEventData& eventData) override { Send(EventTriggerType::Deselect, eventData); }
  void OnCancel(BaseEventData& eventData) override { Send(EventTriggerType::Cancel, eventData); }

 private:
  // Every entry of that type, in list order (an entry added by a callback is reached too).
  void Send(EventTriggerType type, BaseEventData& eventData);
};

// Registers EventTriggerType, EventTriggerEntry (shared) and EventTrigger (base Component). Needs the
// UI events registered first.
void RegisterEventTrigger();

}  // namespace engine
