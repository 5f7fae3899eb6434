// UI events: template calls through the type registry and code listeners, and how each survives
// removal, failures and changes made while the event is being raised.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "engine/core/engine_types.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using engine::UIEvent;
using engine::Variant;

// A component whose registered methods template calls reach.
class CallTarget final : public engine::Component {
 public:
  std::vector<std::string> heard;
  void Hit() { heard.push_back("Hit()"); }
  void Say(const std::string& what) { heard.push_back("Say(" + what + ")"); }
  // Records the value in tenths as a whole number, so 0.5 reads "Level(5)" and the text doesn't
  // depend on float formatting.
  void Level(float value) { heard.push_back("Level(" + std::to_string(static_cast<int>(value * 10)) + ")"); }
};

class UiEventTest : public UiTest {
 protected:
  UiEventTest() {
    engine::RegisterEngineTypes();
    // The type registry outlives a single test while this constructor runs for each one, so the
    // class is registered the first time only.
    if (!engine::ClassOfOrNull<CallTarget>())
      engine::ClassBuilder<CallTarget>("CallTarget")
          .Base<engine::Component>()
          .Method("Hit", &CallTarget::Hit)
          .Method("Say", &CallTarget::Say)
          .Method("Level", &CallTarget::Level);
    target_ = World().CreateObject("target")->AddComponent<CallTarget>();
  }
  CallTarget* target_;
};

TEST_F(UiEventTest, TemplateCallsRunFirstWithTheirArgumentOrTheEventsOwnAndSurviveRemoveAll) {
  UIEvent<float> event;
  std::vector<std::string> order;
  event.AddListener([&](float v) { order.push_back("listener " + std::to_string(static_cast<int>(v * 10))); });
  event.AddTemplateCall(target_, "Level");         // takes the event's float
  event.AddTemplateCall(target_, "Say", "fixed");  // its own argument
  event.AddTemplateCall(target_, "Hit");           // takes nothing: called with nothing
  event.Invoke(0.5f);
  EXPECT_EQ(target_->heard, (std::vector<std::string>{"Level(5)", "Say(fixed)", "Hit()"}));
  EXPECT_EQ(order, (std::vector<std::string>{"listener 5"}));

  // Drops the code listeners but keeps the three template calls. The second Invoke therefore
  // brings heard from 3 to 6 entries, while order stays at 1.
  event.RemoveAllListeners();
  EXPECT_EQ(event.ListenerCount(), 0);
  EXPECT_EQ(event.GetPersistentEventCount(), 3);
  event.Invoke(0.2f);
  EXPECT_EQ(target_->heard.size(), 6u);
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(UiEventTest, AFailedOrDeadTemplateCallIsSkippedAndTheRestRun) {
  UIEvent<> event;
  event.AddTemplateCall(target_, "NoSuchMethod");
  event.AddTemplateCall(target_, "Say", 42);  // a number where a string is wanted
  CallTarget* gone = World().CreateObject("gone")->AddComponent<CallTarget>();
  event.AddTemplateCall(gone, "Hit");
  // The target dies after its call was added, so the event meets a dead target during Invoke and
  // has to pass over it to reach the last call.
  World().DestroyImmediate(gone->GetSceneObject());
  event.AddTemplateCall(target_, "Hit");
  event.Invoke();
  EXPECT_EQ(target_->heard, (std::vector<std::string>{"Hit()"}));
  EXPECT_TRUE(log_.Contains("'NoSuchMethod' on 'target' failed"));
  EXPECT_TRUE(log_.Contains("'Say' on 'target' failed"));
}

TEST_F(UiEventTest, ListenersFollowTheListRuleWhileTheEventIsRaised) {
  UIEvent<> event;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference: the id is known only
  // once the second listener has been added, but it is read later, during Invoke.
  UIEvent<>::ListenerId second = 0;
  event.AddListener([&] {
    calls.push_back("first");
    event.RemoveListener(second);
    event.AddListener([&] { calls.push_back("added"); });
  });
  second = event.AddListener([&] { calls.push_back("second"); });
  event.AddListener([&] {
    calls.push_back("thrower");
    throw std::runtime_error("listener failed");
  });
  event.AddListener([&] { calls.push_back("last"); });
  event.Invoke();
  // "second" is removed before its turn and never runs. "added" joins the end of the list and
  // still runs in the same raise. The exception from "thrower" is logged and doesn't stop "last".
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower", "last", "added"}));
  EXPECT_TRUE(log_.Contains("Exception in a listener of UIEvent: listener failed"));
  // Four were added up front, one was removed and one added during the raise: 4 - 1 + 1.
  EXPECT_EQ(event.ListenerCount(), 4);
  // An empty function isn't added; the returned id is 0, the value that second starts from.
  EXPECT_EQ(event.AddListener({}), 0u);
}

TEST_F(UiEventTest, ContentSetsAButtonsTemplateCallsAndRefusesOtherShapes) {
  auto* button = World().CreateObject("button")->AddComponent<engine::Button>();
  const engine::ClassInfo& cls = engine::ClassOf<engine::Button>();
  const Variant call(Variant::Map{{"target", Variant(engine::Ref<engine::Object>(target_))}, {"method", Variant("Say")},
                                  {"argument", Variant("from content")}});
  // Goes through the registered member by name, as content does, and not through the button's C++
  // interface.
  engine::SetMember(cls, cls.FromObject(button), "onClick", Variant(Variant::Map{{"calls", Variant(Variant::List{call})}}));
  ASSERT_EQ(button->GetOnClick()->GetPersistentEventCount(), 1);
  auto data = std::make_shared<engine::PointerEventData>();
  button->OnPointerClick(*data);
  EXPECT_EQ(target_->heard, (std::vector<std::string>{"Say(from content)"}));

  // In order: not a list, an entry that isn't a map, a map without a method, and a map with an
  // unknown key and no target.
  const std::vector<Variant> refused = {
      Variant("not a list"),
      Variant(Variant::List{Variant(3)}),
      Variant(Variant::List{Variant(Variant::Map{{"target", Variant(engine::Ref<engine::Object>(target_))}})}),
      Variant(Variant::List{Variant(Variant::Map{{"method", Variant("Hit")}, {"extra", Variant(1)}})}),
  };
  for (const Variant& calls : refused)
    EXPECT_THROW(button->GetOnClick()->SetTemplateCallsFromContent(calls), engine::BindingError);
  // A refused value leaves the earlier calls in place, so the one set from content is still there.
  EXPECT_EQ(button->GetOnClick()->GetPersistentEventCount(), 1);
}

}  // namespace
}  // namespace ui_test
