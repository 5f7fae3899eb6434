// The UI event bridge: receivers bound through event-trigger entries and click lists, driven by
// injected input, calling the scripts' VuiEvent slots with (sender, argument); the click trigger's
// wait; dead senders; emptied slots and slots left by a closed state.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "view/ui/c_drag_event.h"
#include "view/ui/c_event_receive.h"
#include "view/ui/pointer_click_trigger.h"
#include "view/ui/ui_event_lua_trigger.h"
#include "view/ui/vui_event.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using engine::EventTrigger;
using engine::EventTriggerType;
using engine::Rect;
using engine::Vector2;
using Vantor::View::CDragEvent;
using Vantor::View::PointerClickTrigger;
using Vantor::VuiExtend::CEventReceive;
using Vantor::VuiExtend::UIEventLuaTrigger;

// Every slot appends "slot(sender name, argument)" to the global `heard`.
constexpr const char* kRecordingSlots = R"lua(
heard = ""
local function field(v, k)
  local ok, r = pcall(function() return v[k] end)
  if ok then return r end
end
local function describe(v)
  if v == nil then return "nil" end
  if type(v) ~= "userdata" then return tostring(v) end
  if field(v, "pointerId") ~= nil then return "pointer" end
  if field(v, "z") ~= nil then return string.format("(%g,%g,%g)", v.x, v.y, v.z) end
  if field(v, "name") ~= nil then return v.name end
  return "data"
end
local V = Vantor.VuiExtend.VuiEvent
for _, slot in ipairs({"onCustomerFn", "onPressFn", "onClickFn", "onDragFn", "onDropFn", "onSelectFn", "onCancelFn"}) do
  V[slot] = function(sender, arg) heard = heard .. slot .. "(" .. describe(sender) .. "," .. describe(arg) .. ") " end
end
)lua";

// The cases compare the whole `heard` string, which pins the number and order of the events as
// well as their senders and arguments. Nothing empties it within a case, so a second part starts
// by setting it to ''.
class VuiEventTest : public ViewUiTest {
 protected:
  void SetUp() override {
    ViewUiTest::SetUp();
    Run(kRecordingSlots);
  }

  // An image target with an event trigger whose entries of `types` call `method` of a receiver.
  template <class Receiver>
  engine::Image* BoundTarget(const std::string& name, const Rect& screen,
                             std::initializer_list<std::pair<EventTriggerType, const char*>> entries) {
    engine::Image* target = MakeTarget(name, screen);
    auto* receiver = target->GetSceneObject()->AddComponent<Receiver>();
    auto* trigger = target->GetSceneObject()->AddComponent<EventTrigger>();
    for (const auto& [type, method] : entries) {
      auto entry = std::make_shared<EventTrigger::Entry>();
      entry->eventID = type;
      // The method is bound by its name as text, so the compiler will not notice a renamed
      // handler. No argument is given, so the handler receives the event's own data.
      entry->callback->AddTemplateCall(receiver, method);
      trigger->triggers.push_back(entry);
    }
    return target;
  }
  std::string Heard() { return Eval("heard"); }
};

TEST_F(VuiEventTest, DownAndUpReachThePressSlotAndTheClickTheClickSlotWithTheSelectedObject) {
  BoundTarget<CEventReceive>("button", Rect(100, 100, 100, 100),
                             {{EventTriggerType::PointerDown, "OnPointerDown"},
                              {EventTriggerType::PointerUp, "OnPointerUp"},
                              {EventTriggerType::PointerClick, "OnPointerClick"}});
  // Down and up both arrive as onPressFn with a pointer. The two entries read the same, so their
  // count is what proves that both came.
  Input().Tap({150, 150});
  RunInput();
  // The press selected the object with the event trigger: it is the sender of all three.
  EXPECT_EQ(Heard(), "onPressFn(button,pointer) onPressFn(button,pointer) onClickFn(button,pointer) ");
}

TEST_F(VuiEventTest, ADragThroughCEventReceiveAndThroughCDragEventCarryTheDeltaToDragAndDrop) {
  BoundTarget<CEventReceive>("list", Rect(100, 100, 200, 200), {{EventTriggerType::Drag, "OnDrag"}});
  // The move of 190 - 150 = 40 pixels is split into 2 steps, so each drag event has a delta of 20,
  // passed on as a vector with z 0.
  Input().Drag({150, 150}, {150, 190}, 2);
  RunInput();
  EXPECT_EQ(Heard(), "onDragFn(list,(0,20,0)) onDragFn(list,(0,20,0)) ");

  Run("heard = ''");
  BoundTarget<CDragEvent>("card", Rect(400, 100, 200, 200),
                          {{EventTriggerType::BeginDrag, "OnBeginDrag"}, {EventTriggerType::EndDrag, "OnEndDrag"}});
  // BeginDrag sends the first step's 20 through the drag slot. The release moves nothing further,
  // so EndDrag sends a zero vector to the drop slot.
  Input().Drag({450, 150}, {450, 190}, 2);
  RunInput();
  EXPECT_EQ(Heard(), "onDragFn(card,(0,20,0)) onDropFn(card,(0,0,0)) ");
}

TEST_F(VuiEventTest, SendersAreTheSelectedObjectForCEventReceiveAndTheDraggedOneForCDragEvent) {
  SceneObject* selected = World().CreateObject("selected");
  SceneObject* dragged = World().CreateObject("dragged");
  // The selected and the dragged object differ here, while in the input-driven drags they are one
  // target. The sender's name therefore tells which of the two a receiver reads.
  events_->SetSelectedGameObject(selected);
  auto data = std::make_shared<engine::PointerEventData>(events_);
  data->delta = Vector2{3, -4};
  data->SetPointerDrag(dragged);
  auto* receive = World().CreateObject("receiver")->AddComponent<CEventReceive>();
  auto* drag = receive->GetSceneObject()->AddComponent<CDragEvent>();
  receive->OnDrag(data);
  drag->OnBeginDrag(data);
  drag->OnEndDrag(data);
  receive->OnDrop(data);
  receive->OnSelect(data);
  receive->OnCancel(data);
  receive->OnDrag(nullptr);  // nothing to read a sender from
  EXPECT_EQ(Heard(),
            "onDragFn(selected,(3,-4,0)) onDragFn(dragged,(3,-4,0)) onDropFn(dragged,(3,-4,0)) "
            "onDropFn(selected,pointer) onSelectFn(selected,pointer) onCancelFn(selected,pointer) ");
}

TEST_F(VuiEventTest, AClickTriggerDropsClicksUntilItsWaitHasPassedAndDisablingDoesNotCancelTheWait) {
  engine::Image* target = MakeTarget("trigger", Rect(100, 100, 100, 100));
  auto* trigger = target->GetSceneObject()->AddComponent<PointerClickTrigger>();
  Input().Tap({150, 150});  // lands within the first second (frames are 0.25 s)
  RunInput();
  EXPECT_EQ(Heard(), "");
  EXPECT_FALSE(trigger->enable);
  Frame(3);
  ASSERT_TRUE(trigger->enable);
  Input().Tap({150, 150});
  RunInput();
  EXPECT_EQ(Heard(), "onClickFn(trigger,pointer) ");

  // Off and on again: the disable clears the flag; the Active scheduled by the first enable of this
  // pair still runs after its own second, not the second enable's.
  Run("heard = ''");
  trigger->SetEnabled(false);
  EXPECT_FALSE(trigger->enable);
  Frame(2);
  trigger->SetEnabled(true);
  // One frame before the disable and four after it make 5 x 0.25 = 1.25 s since the last enable,
  // which is past its one-second wait.
  Frame(1);
  trigger->SetEnabled(false);
  trigger->GetSceneObject()->SetActive(false);
  Frame(4);  // both delays have run although the object is inactive
  EXPECT_TRUE(trigger->enable);
}

TEST_F(VuiEventTest, AClickForASenderDestroyedInTheSameFrameIsDropped) {
  engine::Image* target = MakeTarget("doomed", Rect(100, 100, 100, 100));
  auto* trigger = target->GetSceneObject()->AddComponent<PointerClickTrigger>();
  trigger->Active();
  // The Lua global outlives the object, so the script passes a sender that is not a plain nil but
  // whose object is dead. The handler must drop it just as it drops the nil sender.
  SetGlobal("doomed", target->GetSceneObject());
  World().Destroy(target->GetSceneObject());
  Frame();
  Run("Vantor.VuiExtend.VuiEvent.onClickHandle(doomed, Vector3(1, 2, 3))");
  Run("Vantor.VuiExtend.VuiEvent.onPressHandle(nil, true)");
  EXPECT_EQ(Heard(), "");
}

TEST_F(VuiEventTest, ScriptsReachEveryHandlerByTheArgumentTheyPass) {
  SetGlobal("sender", World().CreateObject("s"));
  // Thirteen calls give twelve entries. A custom event with an object argument goes out even for a
  // nil sender, but one with a vector needs a sender: the call with z = 1 is dropped, the one with
  // z = 2 arrives.
  Run(R"(
local V = Vantor.VuiExtend.VuiEvent
V.onPressHandle(sender, true)
V.onPressHandle(sender, "text")
V.onClickHandle(sender, Vector3(1, 2, 3))
V.onClickHandle(sender, sender)
V.onDragHandle(sender, Vector3(4, 5, 6))
V.onDropHandle(sender, false)
V.onDropHandle(sender, Vector3(7, 8, 9))
V.onDropHandle(sender, sender)
V.onSelectHandle(sender, sender)
V.onCancelHandle(sender, sender)
V.onCustomerHandle(nil, sender)
V.onCustomerHandle(nil, Vector3(0, 0, 1))
V.onCustomerHandle(sender, Vector3(0, 0, 2))
)");
  EXPECT_EQ(Heard(),
            "onPressFn(s,true) onPressFn(s,text) onClickFn(s,(1,2,3)) onClickFn(s,s) onDragFn(s,(4,5,6)) "
            "onDropFn(s,false) onDropFn(s,(7,8,9)) onDropFn(s,s) onSelectFn(s,s) onCancelFn(s,s) "
            "onCustomerFn(nil,s) onCustomerFn(s,(0,0,2)) ");
}

TEST_F(VuiEventTest, RemoveAllEventsEmptiesEverySlotUntilTheScriptsSetThemAgain) {
  SetGlobal("sender", World().CreateObject("s"));
  // With the slots empty, both handler calls must pass without an error, since Run fails the test
  // on one. The text heard at the end comes from the function set afterwards.
  Run(R"(
local V = Vantor.VuiExtend.VuiEvent
local names = {"onCustomerFn", "onPressFn", "onClickFn", "onDragFn", "onDropFn", "onSelectFn", "onCancelFn"}
for _, name in ipairs(names) do assert(type(V[name]) == "function", name) end
V.RemoveAllEvents()
for _, name in ipairs(names) do assert(V[name] == nil, name) end
V.onClickHandle(sender, Vector3(1, 1, 1))
V.onCustomerHandle(nil, sender)
V.onClickFn = function(s) heard = heard .. "again " end
assert(V.onClickFn ~= nil)
V.onClickHandle(sender, Vector3(1, 1, 1))
)");
  EXPECT_EQ(Heard(), "again ");
}

TEST_F(VuiEventTest, SlotsLeftByAClosedStateReadAsUnsetInTheNextOne) {
  SceneObject* sender = World().CreateObject("s");
  lua_.Stop();  // the old scripts' functions are still in the slots
  StartScripts();
  // The new state has no `heard`, and the recording slots are not installed again. Without this
  // line Heard() would read "nil" instead of an empty string.
  Run("heard = ''");
  // The slots still refer to functions of the closed state. The handlers have to treat them as
  // unset and not call into the new state with them.
  Vantor::VuiExtend::VuiEvent::onClickHandle(sender, engine::Vector3{1, 1, 1});
  Vantor::VuiExtend::VuiEvent::onCustomerHandle(engine::Variant(), engine::Variant());
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(Eval("Vantor.VuiExtend.VuiEvent.onClickFn"), "nil");
}

TEST_F(VuiEventTest, AFailingSlotIsReportedAndTheNextEventStillArrives) {
  SceneObject* sender = World().CreateObject("s");
  Run(R"lua(
Vantor.VuiExtend.VuiEvent.onClickFn = function(s, arg)
  if arg.x == 1 then error("slot failed") end
  heard = heard .. "ok "
end
)lua");
  // x = 1 makes the slot raise an error, x = 2 lets it finish. The error ends in the log and not
  // in the caller, so the second call still runs and leaves "ok ".
  Vantor::VuiExtend::VuiEvent::onClickHandle(sender, engine::Vector3{1, 0, 0});
  Vantor::VuiExtend::VuiEvent::onClickHandle(sender, engine::Vector3{2, 0, 0});
  EXPECT_TRUE(log_.Contains("slot failed"));
  EXPECT_EQ(Heard(), "ok ");
}

TEST_F(VuiEventTest, ButtonAndCustomEventsSendTheCurrentSelectionWithTheBoundArgument) {
  engine::Image* image = MakeTarget("ok", Rect(100, 100, 100, 100));
  auto* button = image->GetSceneObject()->AddComponent<engine::Button>();
  auto* receive = image->GetSceneObject()->AddComponent<CEventReceive>();
  SceneObject* payload = World().CreateObject("payload");
  // A bound argument takes the place of the event data. One click runs both calls in the order
  // they were added. The image is a component and is printed by its object's name, "ok".
  button->GetOnClick()->AddTemplateCall(receive, "OnButtonClick", engine::Variant(engine::Ref<engine::Object>(payload)));
  button->GetOnClick()->AddTemplateCall(receive, "OnCustomerEvent", engine::Variant(engine::Ref<engine::Object>(image)));
  Input().Tap({150, 150});
  RunInput();
  EXPECT_EQ(Heard(), "onClickFn(ok,payload) onCustomerFn(ok,ok) ");

  // With nothing selected the click's sender test fails; the custom event goes out with nil.
  Run("heard = ''");
  events_->SetSelectedGameObject(nullptr);
  SetGlobal("receive", receive);
  SetGlobal("payload", payload);
  // Both button clicks are dropped, whether the argument is an object or a component, because a
  // click needs a selected sender. The custom event between them does not.
  Run("receive:OnButtonClick(payload); receive:OnCustomerEvent(payload); receive:OnButtonClick(receive)");
  EXPECT_EQ(Heard(), "onCustomerFn(nil,payload) ");
}

TEST_F(VuiEventTest, ScriptsCallEveryOperationOfCEventReceive) {
  SceneObject* selected = World().CreateObject("sel");
  events_->SetSelectedGameObject(selected);
  SetGlobal("receive", World().CreateObject("r")->AddComponent<CEventReceive>());
  SetGlobal("es", events_);
  // receive[op] fetches the method by name, so the receiver is passed by hand as self. Of these
  // operations OnDrag alone turns the data into a vector: delta (1, 2) becomes (1,2,0).
  Run(R"(
local data = PointerEventData(es)
data.delta = Vector2(1, 2)
for _, op in ipairs({"OnPointerDown", "OnPointerUp", "OnDrag", "OnDrop", "OnPointerClick", "OnSelect", "OnCancel"}) do
  receive[op](receive, data)
end
)");
  EXPECT_EQ(Heard(),
            "onPressFn(sel,pointer) onPressFn(sel,pointer) onDragFn(sel,(1,2,0)) onDropFn(sel,pointer) "
            "onClickFn(sel,pointer) onSelectFn(sel,pointer) onCancelFn(sel,pointer) ");
}

TEST_F(VuiEventTest, ALuaTriggerCallsItsOwnFunctionWithObjectTriggerAndTargetsAndReleasesItOnDestroy) {
  engine::Image* image = MakeTarget("go", Rect(100, 100, 100, 100));
  auto* button = image->GetSceneObject()->AddComponent<engine::Button>();
  auto* luaTrigger = image->GetSceneObject()->AddComponent<UIEventLuaTrigger>();
  button->GetOnClick()->AddTemplateCall(luaTrigger, "OnLuaTrigger");
  SetGlobal("lt", luaTrigger);
  SetGlobal("btn", button);
  // Taken after the globals are set and before luaFn is, so that the one extra reference counted
  // later is the function held by the trigger.
  const int before = lua_.Server().ReferenceCount();
  // An unset target reads as an empty table, not nil. The function gets the trigger's own object,
  // the `trigger` field and the target list, so with two targets each call adds "go:true:2 ".
  Run(R"(
lt.trigger = btn
local targets = lt.target
assert(#targets == 0)
lt.target = {btn, lt}
lt.luaFn = function(obj, trigger, target)
  heard = heard .. obj.name .. ":" .. tostring(trigger == btn) .. ":" .. #target .. " "
end
)");
  Input().Tap({150, 150});
  RunInput();
  Run("lt:OnLuaTrigger()");
  EXPECT_EQ(Heard(), "go:true:2 go:true:2 ");
  EXPECT_EQ(lua_.Server().ReferenceCount(), before + 1);
  // Destroying the object must give the function back to the Lua state. A count still at before +
  // 1 would mean that the function, and whatever it captures, is kept alive.
  World().Destroy(image->GetSceneObject());
  Frame();
  EXPECT_EQ(lua_.Server().ReferenceCount(), before);
}

}  // namespace
}  // namespace view_ui_test
