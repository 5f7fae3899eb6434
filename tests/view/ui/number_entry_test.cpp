// The two number entries against a real native text input typed through the Java stand-in's keyboard,
// an engine slider and buttons tapped with injected input, driven from Lua as scripts set them up:
// typed texts as a table (clamped, checked, not parsed, leading zeros), steps summed past 32 bits,
// the slider snapping back through the check, the range that leaves the value as it is, the
// callbacks' counts, the teardown; and the back key's handler closing the keyboard at pause.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "javaside/java_runtime.h"
#include "javaside/n_player_activity.h"
#include "test_support/log_capture.h"
#include "view/text/n_text_input.h"
#include "view/ui/keyboard_input_handler.h"
#include "view/ui/limit_input.h"
#include "view/ui/ui_slider_input.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using engine::InputField;
using javaside::NPlayerActivity;
using Vantor::View::KeyboardInputHandler;
using Vantor::View::LimitInput;
using Vantor::View::NTextInput;
using Vantor::View::UISliderInput;

class NumberEntryTest : public ViewUiTest {
 protected:
  ~NumberEntryTest() override { engine::AssetStore::Instance().Destroy(font_.Get()); }

  // One object holding an input field (with its text), its NTextInput and a slider, built inactive so
  // that a component added afterwards sees them all from its Awake; `Add` adds it and activates.
  SceneObject* MakeControls() {
    RectTransform* rect = MakeRect(canvas_, "entry", Vector2{300, 40});
    rect->SetPosition(Vector3{250, 620, 0});
    SceneObject* object = rect->GetSceneObject();
    object->SetActive(false);
    object->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.25f, 0.35f, 1));
    field_ = object->AddComponent<InputField>();
    RectTransform* textRect = MakeRect(rect, "Text", Vector2{280, 40});
    text_ = textRect->GetSceneObject()->AddComponent<engine::Text>();
    text_->SetFont(font_.Get());
    text_->SetFontSize(20);
    field_->SetTextComponent(text_);
    input_ = object->AddComponent<NTextInput>();
    input_->localInputField = engine::Ref<InputField>(field_);
    slider_ = object->AddComponent<engine::Slider>();
    return object;
  }
  template <class T>
  T* Add(SceneObject* object, const char* global) {
    T* component = object->AddComponent<T>();
    object->SetActive(true);
    SetGlobal<T*>(global, component);
    Frame();
    return component;
  }
  engine::Button* MakeButton(const std::string& name, const engine::Rect& screen) {
    return MakeTarget(name, screen)->GetSceneObject()->AddComponent<engine::Button>();
  }

  NPlayerActivity& Activity() { return *java_.FindClass<NPlayerActivity>(NPlayerActivity::kName); }
  // Opens the native entry, types `text` and finishes, then one frame (submit and display).
  void Submit(const std::string& text) {
    input_->OpenEntry();
    ASSERT_TRUE(Activity().Type(text, true));
    java_.WaitUntilIdle();
    Frame();
  }
  std::size_t CallsOf(const std::string& method) { return java_.Calls().To(NPlayerActivity::kName, method).size(); }

  javaside::JavaRuntime java_;
  engine::Ref<engine::Font> font_{engine::CreateTestFont()};
  InputField* field_ = nullptr;
  engine::Text* text_ = nullptr;
  NTextInput* input_ = nullptr;
  engine::Slider* slider_ = nullptr;
};

TEST_F(NumberEntryTest, LimitInputTakesTypedTextsByTheRules) {
  LimitInput* limit = Add<LimitInput>(MakeControls(), "limit");
  // Found on its own object and set up for whole numbers.
  EXPECT_EQ(limit->nInput.Get(), input_);
  EXPECT_EQ(limit->slider.Get(), slider_);
  EXPECT_EQ(Eval("limit.nInput.sceneObject.name .. ' ' .. limit.slider.sceneObject.name"), "entry entry");
  EXPECT_EQ(field_->GetContentType(), InputField::ContentType::IntegerNumber);
  EXPECT_EQ(field_->GetKeyboardType(), InputField::KeyboardType::NumberPad);
  EXPECT_TRUE(slider_->GetWholeNumbers());
  input_->OpenEntry();
  EXPECT_EQ(java_.Calls().To(NPlayerActivity::kName, "ShowInput").at(0).args[2], javaside::JavaValue::Int(2));
  Run("changes = 0; limit.onValueChange = function() changes = changes + 1 end");

  struct Row {
    const char* range;  // the SetRange arguments
    int start;
    const char* typed;
    int value;          // afterwards
    const char* shown;  // the input's text after the frame
    int changes;
  };
  const Row rows[] = {
      {"1, 6", 3, "7", 6, "6", 1},        // clamped to the top
      {"1, 10", 3, "007", 7, "7", 1},
      {"1, 10", 7, "007", 7, "7", 0},     // the current value: shown plainly, no change
      {"1, 10", 3, "12abc", 3, "3", 0},   // not a number: the current value again
      {"1, 10", 3, "", 3, "", 0},         // empty: nothing
      {"1, 10", 3, "1.5", 3, "3", 0},
      {"1, 10", 3, " 5 ", 5, "5", 1},
      {"1, 10", 3, "-4", 1, "1", 1},
      {"-5, 10", 3, "99999999999", 3, "3", 0},  // beyond 32 bits does not parse
      {"1, 10, function(v) return v - v % 2 end", 4, "7", 6, "6", 1},  // the check rounds down to even
      {"1, 10, function(v) return v - v % 2 end", 6, "6", 6, "6", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.range) + " from " + std::to_string(r.start) + ": '" + r.typed + "'");
    Run("limit:SetRange(" + std::string(r.range) + "); limit.curValue = " + std::to_string(r.start));
    Frame();
    Run("changes = 0");
    Submit(r.typed);
    EXPECT_EQ(Eval("limit.curValue"), std::to_string(r.value));
    EXPECT_EQ(Eval("limit.nInput.text"), r.shown);
    EXPECT_EQ(slider_->GetValue(), static_cast<float>(r.changes ? r.value : r.start));
    EXPECT_EQ(Eval("changes"), std::to_string(r.changes));
  }
  Frame();
  SavePicture("limit_input.png");
}

TEST_F(NumberEntryTest, LimitInputStepsAndTheSliderGoThroughTheCheck) {
  Add<LimitInput>(MakeControls(), "limit");
  Run(R"lua(
    changes = 0
    limit.onValueChange = function() changes = changes + 1 end
    limit:SetRange(0, 10, function(v) return v - v % 2 end)
    limit.curValue = 4
  )lua");
  Frame();
  struct Row {
    const char* action;
    int value;
    int changes;  // onValueChange calls after the frame
  };
  const Row rows[] = {
      {"limit:AddValue(0)", 4, 0},
      {"limit:AddValue(2)", 6, 1},
      {"limit:AddValue(3)", 8, 1},                              // 9, checked down to 8
      {"limit:AddValue(2147483647)", 10, 1},                    // the sum in 64 bits, clamped to the top
      {"limit:AddValue(-2147483648)", 0, 1},
      {"limit.slider.value = 7", 6, 1},                         // the check turns the slider back
      {"limit.slider.value = 6", 6, 0},
      {"limit.curValue = 6", 6, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    Run(std::string("changes = 0; ") + r.action);
    Frame();
    EXPECT_EQ(Eval("limit.curValue"), std::to_string(r.value));
    EXPECT_EQ(Eval("changes"), std::to_string(r.changes));
    EXPECT_EQ(slider_->GetValue(), static_cast<float>(r.value));  // snapped back after the frame
    EXPECT_EQ(text_->GetText(), std::to_string(r.value));
  }
  // The range leaves the current value as it is and shows it at once; its next change brings it in.
  Run("changes = 0; limit.curValue = 50");
  Frame();
  Run("limit:SetRange(1, 10)");
  EXPECT_EQ(Eval("limit.curValue .. ' ' .. limit.nInput.text .. ' ' .. limit.minValue .. ' ' .. limit.maxValue"), "50 50 1 10");
  EXPECT_EQ(slider_->GetMaxValue(), 10.0f);
  EXPECT_EQ(slider_->GetValue(), 10.0f);  // the slider's own clamp
  Run("limit:AddValue(0)");
  EXPECT_EQ(Eval("limit.curValue"), "50");
  Run("limit:AddValue(1)");
  Frame();
  EXPECT_EQ(Eval("limit.curValue .. ' ' .. changes"), "10 2");
}

TEST_F(NumberEntryTest, UISliderInputRefreshesOnEveryWriteAndStepsWithItsButtons) {
  SceneObject* object = MakeControls();
  engine::Button* more = MakeButton("more", engine::Rect{450, 600, 60, 40});
  engine::Button* less = MakeButton("less", engine::Rect{520, 600, 60, 40});
  slider_->GetOnValueChanged()->AddListener([](float) {});  // dropped by the wiring
  more->GetOnClick()->AddListener([] {});                     // likewise
  auto* entry = object->AddComponent<UISliderInput>();
  entry->nInput = engine::Ref<NTextInput>(input_);
  entry->slider = engine::Ref<engine::Slider>(slider_);
  entry->moreButton = engine::Ref<engine::Button>(more);
  entry->lessButton = engine::Ref<engine::Button>(less);
  object->SetActive(true);
  SetGlobal<UISliderInput*>("entry", entry);
  Frame();
  EXPECT_EQ(field_->GetContentType(), InputField::ContentType::IntegerNumber);
  EXPECT_TRUE(slider_->GetWholeNumbers());
  EXPECT_EQ(slider_->GetOnValueChanged()->ListenerCount(), 1);
  EXPECT_EQ(more->GetOnClick()->ListenerCount(), 1);
  Run(R"lua(
    calls = {}
    entry.funcValueChanged = function(v) calls[#calls + 1] = v end
    entry.addValue = 1
    entry.subValue = 2
    assert(entry.nInput ~= nil and entry.slider ~= nil and entry.moreButton.sceneObject.name == "more")
    assert(entry.lessButton.sceneObject.name == "less" and entry.addValue == 1 and entry.subValue == 2)
    assert(entry.minValue == 0 and entry.maxValue == 1 and entry.value == 0)
  )lua");

  const auto tapMore = [] { engine::Input::Tap(Vector2{480, 620}); };
  const auto tapLess = [] { engine::Input::Tap(Vector2{550, 620}); };
  struct Row {
    const char* action;  // Lua, or "more" / "less" / "typed:<text>"
    const char* calls;   // funcValueChanged's arguments
    int value;
  };
  const Row rows[] = {
      {"entry:SetRange(0, 5)", "0 0 0", 0},  // minValue, maxValue, then Refresh
      {"entry.value = 5", "5", 5},
      {"more", "5", 5},  // at the top: kept, and called all the same
      {"less", "3", 3},
      {"entry:SetValue(4)", "", 4},  // never calls back
      {"entry.value = 9", "5", 5},
      {"entry.maxValue = 2", "2", 2},
      {"entry.maxValue = 10; entry.minValue = 3", "2 3", 3},
      {"typed:007", "7", 7},
      {"typed:12abc", "", 7},
      {"typed:", "", 7},
      {"entry.slider.value = 4.4", "4", 4},  // the slider rounds its whole numbers
      {"entry:Refresh()", "4", 4},
      {"entry.addValue = 2147483647", "", 4},
      {"more", "10", 10},  // summed in 64 bits, clamped
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    Run("calls = {}");
    const std::string action = r.action;
    if (action == "more" || action == "less") {
      action == "more" ? tapMore() : tapLess();
      RunInput();
    } else if (action.rfind("typed:", 0) == 0) {
      Submit(action.substr(6));
    } else {
      Run(action);
    }
    EXPECT_EQ(Eval("table.concat(calls, ' ')"), r.calls);
    EXPECT_EQ(Eval("entry.value"), std::to_string(r.value));
    EXPECT_EQ(slider_->GetValue(), static_cast<float>(r.value));
    if (action != "typed:12abc" && action != "typed:") {
      EXPECT_EQ(text_->GetText(), std::to_string(r.value));
    }
  }
  EXPECT_EQ(Eval("entry.minValue .. ' ' .. entry.maxValue"), "3 10");
  EXPECT_EQ(slider_->GetMinValue(), 3.0f);
  EXPECT_EQ(slider_->GetMaxValue(), 10.0f);

  // The teardown lets go of every listener and the script's callback.
  const std::size_t before = lua_.Server().ReferenceCount();
  World().Destroy(entry);
  Frame();
  EXPECT_LT(lua_.Server().ReferenceCount(), before);
  EXPECT_EQ(slider_->GetOnValueChanged()->ListenerCount(), 0);
  EXPECT_EQ(more->GetOnClick()->ListenerCount(), 0);
  EXPECT_EQ(less->GetOnClick()->ListenerCount(), 0);
  EXPECT_FALSE(input_->OnSubmit);
}

TEST_F(NumberEntryTest, UISliderInputWithoutASliderSaysSoAndWiresNothing) {
  SceneObject* object = MakeControls();
  engine::Button* more = MakeButton("more", engine::Rect{450, 600, 60, 40});
  auto* entry = object->AddComponent<UISliderInput>();
  entry->nInput = engine::Ref<NTextInput>(input_);
  entry->moreButton = engine::Ref<engine::Button>(more);
  vantor_test::LogCapture log;
  object->SetActive(true);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "You must set Slider refer object into script!"), 1);
  EXPECT_EQ(field_->GetContentType(), InputField::ContentType::Standard);
  EXPECT_FALSE(input_->OnSubmit);
  EXPECT_EQ(more->GetOnClick()->ListenerCount(), 0);
}

TEST_F(NumberEntryTest, GoingIntoPauseClosesTheNativeKeyboard) {
  Add<LimitInput>(MakeControls(), "limit");
  World().CreateObject("keys")->AddComponent<KeyboardInputHandler>();
  World().SendApplicationPause(true);  // no entry open: nothing to close
  EXPECT_EQ(CallsOf("closeKeyboard"), 0u);
  input_->OpenEntry();
  ASSERT_TRUE(Activity().Current().open);
  World().SendApplicationPause(false);  // a resume leaves it
  EXPECT_EQ(CallsOf("closeKeyboard"), 0u);
  World().SendApplicationPause(true);
  EXPECT_EQ(CallsOf("closeKeyboard"), 1u);
  EXPECT_FALSE(Activity().Current().open);
  EXPECT_FALSE(NTextInput::isShownKeyboard());
}

}  // namespace
}  // namespace view_ui_test
