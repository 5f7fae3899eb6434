// NTextInput against the Java stand-in's native entry, whose keyboard runs on the Java thread: the
// "ShowInput" arguments (limit 0 as 1000, line mode, content type), changes and the finish applied
// on the next frame (one OnValueChanged for several changes, then OnSubmit), the placeholder,
// CloseKeyBoard only while open, a late callback after the component is gone, the unmasked text of
// a password field, raw emoji text, the teardown slot, and every script-facing member from Lua.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "foundation/scripting/tgui_utils.h"
#include "javaside/java_names.h"
#include "javaside/java_runtime.h"
#include "javaside/n_player_activity.h"
#include "test_support/log_capture.h"
#include "text_fixture.h"
#include "view/text/emoji_input_rich_text.h"
#include "view/text/n_text_input.h"

namespace view_text_test {
namespace {

using engine::InputField;
using javaside::JavaValue;
using javaside::NPlayerActivity;
using Vantor::View::EmojiInputRichText;
using Vantor::View::NTextInput;

class NTextInputTest : public TextTest {
 protected:
  // A field 300 x 40 at (200, 200) with a text and a placeholder, taken over by an NTextInput
  // (bound to the script global `input`); started.
  template <class TextClass = TText>
  NTextInput* MakeInput(int limit = 0, InputField::ContentType type = InputField::ContentType::Standard,
                        bool multiLine = false) {
    engine::RectTransform* rect = MakeRect(canvas_, "field", {300, 40});
    rect->SetPosition(Vector3{200, 200, 0});
    engine::SceneObject* object = rect->GetSceneObject();
    object->AddComponent<engine::Image>();  // the tap's target
    field_ = object->AddComponent<InputField>();
    text_ = Child<TextClass>(rect, "Text", 24);
    placeholder_ = Child<TText>(rect, "Placeholder", 14);
    placeholder_->SetText("Type here");
    field_->SetTextComponent(text_);
    field_->SetPlaceholder(placeholder_);
    field_->SetContentType(type);
    field_->SetCharacterLimit(limit);
    if (multiLine) field_->SetLineType(InputField::LineType::MultiLineNewline);
    NTextInput* input = object->AddComponent<NTextInput>();
    input->localInputField = engine::Ref<InputField>(field_);
    SetGlobal("input", static_cast<engine::Component*>(input));
    Frame();
    return input;
  }
  template <class T>
  T* Child(engine::RectTransform* parent, const std::string& name, int size) {
    engine::RectTransform* rect = MakeRect(parent, name, {300, 40});
    T* t = rect->GetSceneObject()->AddComponent<T>();
    t->SetFont(font_.Get());
    t->SetFontSize(size);
    return t;
  }

  NPlayerActivity& Activity() { return *java_.FindClass<NPlayerActivity>(NPlayerActivity::kName); }
  // The stand-in's keyboard, settled, then one frame.
  void Type(const std::string& text, bool finish = false) {
    ASSERT_TRUE(Activity().Type(text, finish));
    java_.WaitUntilIdle();
  }
  void Tap() {
    Input().Tap({200, 200});
    RunInput();
  }
  std::size_t CallsOf(const std::string& method) { return java_.Calls().To(NPlayerActivity::kName, method).size(); }

  javaside::JavaRuntime java_;
  InputField* field_ = nullptr;
  engine::Text* text_ = nullptr;
  TText* placeholder_ = nullptr;
};

TEST_F(NTextInputTest, ATapOpensTheEntryWithTheFieldsRules) {
  struct Row {
    int limit;
    InputField::ContentType type;
    bool multi;
    int sentLimit;
    int sentType;
  };
  const Row rows[] = {
      {0, InputField::ContentType::Standard, false, 1000, 0},  // no limit goes as 1000
      {-5, InputField::ContentType::Standard, false, 1000, 0},
      {12, InputField::ContentType::Pin, false, 12, 8},
      {30, InputField::ContentType::Standard, true, 30, 0},
  };
  for (const Row& r : rows) {
    NTextInput* input = MakeInput(r.limit, r.type, r.multi);
    input->SetText("abc");
    EXPECT_FALSE(field_->IsActiveAndEnabled());
    java_.Calls().Clear();
    Tap();
    const auto calls = java_.Calls().To(NPlayerActivity::kName, "ShowInput");
    ASSERT_EQ(calls.size(), 1u) << r.limit;
    const javaside::JavaArgs& a = calls[0].args;
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0], JavaValue::String(std::string("abc")));
    EXPECT_EQ(a[1], JavaValue::Boolean(r.multi));
    EXPECT_EQ(a[2], JavaValue::Int(r.sentType));
    EXPECT_EQ(a[3], JavaValue::Int(r.sentLimit));
    // The log keeps proxies as their descriptions.
    EXPECT_EQ(a[4].AsString(), "<proxy java.lang.Runnable>");
    EXPECT_EQ(a[5].AsString(), "<proxy java.lang.Runnable>");
    EXPECT_EQ(input->charLimit, r.sentLimit);  // kept
    EXPECT_TRUE(NTextInput::isShownKeyboard());
    EXPECT_TRUE(Activity().Current().open);
    World().Destroy(input->GetSceneObject());
    Frame();
  }
}

TEST_F(NTextInputTest, ChangesAndTheFinishArriveOnTheNextFrameInOrder) {
  MakeInput();
  Run(R"lua(
    calls = {}
    input.OnValueChanged = function() calls[#calls + 1] = 'changed:' .. input.text end
    input.OnSubmit = function(s) calls[#calls + 1] = 'submit:' .. s end
    input:OnPointerClick(nil)
  )lua");
  Type("a");
  EXPECT_EQ(Eval("#calls"), "0");  // nothing before the frame
  Frame();
  EXPECT_EQ(Eval("table.concat(calls, ' ')"), "changed:a");
  // Two changes within one frame: the last string, one call.
  Type("ab");
  Type("abc");
  Frame();
  EXPECT_EQ(Eval("table.concat(calls, ' ')"), "changed:a changed:abc");
  // The finish: the text, one change and the submit, in that order, in one frame.
  Type("ab", true);
  EXPECT_FALSE(NTextInput::isShownKeyboard());
  Frame();
  EXPECT_EQ(Eval("table.concat(calls, ' ')"), "changed:a changed:abc changed:ab submit:ab");
  EXPECT_EQ(text_->GetText(), "ab");
  Frame();
  EXPECT_EQ(Eval("#calls"), "4");
  EXPECT_FALSE(Activity().Type("more", false));  // the entry closed with the finish
}

TEST_F(NTextInputTest, ThePlaceholderShowsExactlyWhileTheTextIsEmpty) {
  NTextInput* input = MakeInput();
  EXPECT_EQ(placeholder_->GetFontSize(), 24);  // takes the text's size
  Run("input.text = ''");
  EXPECT_TRUE(placeholder_->IsEnabled());
  Run("input.text = 'x'");
  EXPECT_FALSE(placeholder_->IsEnabled());
  EXPECT_EQ(Eval("input.text"), "x");
  input->OpenEntry();
  Type("", true);
  Frame();
  EXPECT_TRUE(placeholder_->IsEnabled());
}

TEST_F(NTextInputTest, CloseKeyBoardActsOnlyWhileTheEntryIsOpen) {
  MakeInput();
  Run("NTextInput.CloseKeyBoard()");
  EXPECT_EQ(CallsOf("closeKeyboard"), 0u);
  Tap();
  Run("NTextInput.CloseKeyBoard()");
  EXPECT_EQ(CallsOf("closeKeyboard"), 1u);
  EXPECT_FALSE(Activity().Current().open);
  EXPECT_FALSE(NTextInput::isShownKeyboard());
  Run("NTextInput.CloseKeyBoard()");
  EXPECT_EQ(CallsOf("closeKeyboard"), 1u);
}

TEST_F(NTextInputTest, ACallbackAfterTheComponentIsGoneTouchesOnlyTheSharedRecord) {
  NTextInput* input = MakeInput();
  Run("submitted = nil; input.OnSubmit = function(s) submitted = s end");
  input->OpenEntry();
  World().Destroy(input->GetSceneObject());
  Frame();
  Type("late", true);
  Frame();
  EXPECT_EQ(Eval("submitted"), "nil");
  EXPECT_EQ(java_.Calls().To(std::string(javaside::kRunnable), "run", javaside::CallRecord::Kind::Proxy).size(), 2u);
}

TEST_F(NTextInputTest, APasswordIsPassedAsItsContentTypeAndShownAsTyped) {
  MakeInput(0, InputField::ContentType::Password);
  Tap();
  EXPECT_EQ(java_.Calls().To(NPlayerActivity::kName, "ShowInput").at(0).args[2], JavaValue::Int(7));
  Type("secret", true);
  Frame();
  EXPECT_EQ(text_->GetText(), "secret");
  EXPECT_EQ(Eval("input.text"), "secret");
}

TEST_F(NTextInputTest, AnEmojiTextComponentKeepsTheRawTextAndShowsPictures) {
  MakeInput<EmojiInputRichText>();
  Tap();
  Type("hi\xF0\x9F\x98\x80", true);
  Frame(2);
  auto* shown = static_cast<EmojiInputRichText*>(text_);
  EXPECT_EQ(Eval("input.text"), "hi\xF0\x9F\x98\x80");
  EXPECT_EQ(shown->GetText(), "hi\xE3\x80\x80");  // decoded once rebuilt
  ASSERT_EQ(shown->picInfos.size(), 1u);
  EXPECT_EQ(shown->picInfos[0].spriteName, "d83dde00");
}

TEST_F(NTextInputTest, ScriptsReachEveryMemberAndTheTeardownReleasesTheCallbacks) {
  NTextInput* input = MakeInput();
  Run(R"lua(
    assert(input.localInputField ~= nil)
    local field = input.localInputField
    input.localInputField = field
    input:Init()
    input:ResetPosition(); input:Show(1); input:Hide(1); input:HideKeyBoard(); input:SetEnable(false)
    input.OnValueChanged = function() end
    input.OnSubmit = function() end
  )lua");
  EXPECT_TRUE(input->OnValueChanged && input->OnSubmit);
  Run("input:Destroy()");
  EXPECT_FALSE(input->OnValueChanged || input->OnSubmit);
  Run("input.OnSubmit = function() end");
  Vantor::TGUIUtils::Destroy_Object(input);
  EXPECT_FALSE(input->OnSubmit);
  // Without a field the tap says so and opens nothing.
  engine::RectTransform* rect = MakeRect(canvas_, "bare", {10, 10});
  NTextInput* bare = rect->GetSceneObject()->AddComponent<NTextInput>();
  vantor_test::LogCapture log;
  bare->OpenEntry();
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no localInputField"), 1);
  EXPECT_EQ(CallsOf("ShowInput"), 0u);
}

}  // namespace
}  // namespace view_text_test
