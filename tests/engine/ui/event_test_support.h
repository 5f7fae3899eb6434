#pragma once
// Shared pieces of the event tests: an overlay canvas with a raycaster and an event system, targets
// (images) placed in screen pixels, and components that write every event they get into one list
// ("name:OnPointerDown"), so a case compares the whole sequence of handler calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_raycaster.h"
#include "ui_test_support.h"

namespace ui_test {

using Calls = std::vector<std::string>;

class CallRecorder : public engine::Component {
 public:
  Calls* calls = nullptr;

 protected:
  void Note(const char* hook) {
    if (calls) calls->push_back(GetName() + ":" + hook);
  }
};

// Pointer presence, press and click.
class PressRecorder final : public CallRecorder,
                            public engine::PointerEnterHandler,
                            public engine::PointerExitHandler,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler,
                            public engine::PointerClickHandler {
 public:
  void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
  void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
  void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
  void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
  void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
};

class DragRecorder final : public CallRecorder,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData&) override { Note("beginDrag"); }
  void OnDrag(engine::PointerEventData&) override { Note("drag"); }
  void OnEndDrag(engine::PointerEventData&) override { Note("endDrag"); }
};

class DropRecorder final : public CallRecorder, public engine::DropHandler {
 public:
  void OnDrop(engine::PointerEventData&) override { Note("drop"); }
};

class SelectionRecorder final : public CallRecorder,
                                public engine::SelectHandler,
                                public engine::DeselectHandler,
                                public engine::CancelHandler {
 public:
  void OnSelect(engine::BaseEventData&) override { Note("select"); }
  void OnDeselect(engine::BaseEventData&) override { Note("deselect"); }
  void OnCancel(engine::BaseEventData&) override { Note("cancel"); }
};

class EventTest : public UiTest {
 protected:
  EventTest() {
    canvas_ = MakeCanvas();
    canvas_->GetSceneObject()->AddComponent<engine::UIRaycaster>();
    events_ = World().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  }

  engine::InputSystem& Input() { return engine::InputSystem::Of(World()); }

  // A raycast target (an image) whose rectangle covers `screen` (pixels, origin bottom left) on the
  // overlay canvas, under `parent` (the canvas when null).
  engine::Image* MakeTarget(const std::string& name, const engine::Rect& screen, engine::Component* parent = nullptr) {
    RectTransform* rect = MakeRect(parent ? parent : canvas_, name, screen.size());
    const Vector3 world{screen.center().x, screen.center().y, 0.0f};
    rect->SetPosition(world);
    return rect->GetSceneObject()->AddComponent<engine::Image>();
  }

  template <class R>
  R* Record(engine::Component* on) {
    R* recorder = on->GetSceneObject()->AddComponent<R>();
    recorder->calls = &calls_;
    return recorder;
  }

  // The names of the objects hit at a screen point, topmost first.
  std::vector<std::string> HitsAt(const Vector2& point) {
    auto data = std::make_shared<engine::PointerEventData>(events_);
    data->position = point;
    std::vector<engine::RaycastResult> hits;
    events_->RaycastAll(*data, hits);
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.gameObject->GetName());
    return names;
  }

  // Runs frames until the pushed input has landed and one more frame has passed.
  void RunInput() {
    while (Input().HasPending()) Frame();
    Frame();
  }

  Canvas* canvas_ = nullptr;
  engine::EventSystem* events_ = nullptr;
  Calls calls_;
};

}  // namespace ui_test
