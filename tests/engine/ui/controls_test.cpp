// The controls driven by input: selectable states and their recorded transitions, button clicks,
// toggles, sliders set by press and drag, and the input field's text rules and events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_target.h"
#include "engine/ui/toggle.h"
#include "event_test_support.h"

namespace ui_test {
namespace {

using engine::Rect;
using State = engine::Selectable::SelectionState;

const Rect kArea{100, 100, 200, 100};  // x 100..300, y 100..200
const Vector2 kInside{200, 150};
const Vector2 kOutside{1000, 600};

TEST_F(EventTest, ASelectableRecordsEachStateItPassesThrough) {
  engine::Image* image = MakeTarget("Button", kArea);
  auto* button = image->GetSceneObject()->AddComponent<engine::Button>();
  ASSERT_EQ(button->GetTargetGraphic(), image);
  std::vector<State> states;
  // Adds a state only when it differs from the last one noted, so the list holds changes however
  // many frames a state lasts.
  const auto note = [&] {
    if (states.empty() || states.back() != button->LastTransition().state) states.push_back(button->LastTransition().state);
  };
  note();
  // A hold spans several frames. The loop steps them one by one and notes after each, because
  // running all the input at once would hide the pressed state.
  Input().Hold(kInside, 0.5);
  while (Input().HasPending()) {
    Frame();
    note();
  }
  Frame();
  note();
  Input().Tap(kOutside);
  RunInput();
  note();
  // The transition is recorded inside the setter; no frame is needed before it is noted.
  button->SetInteractable(false);
  note();
  // Pressed (the press also selects it), selected once let go, normal once another press clears the
  // selection, disabled.
  EXPECT_EQ(states, (std::vector<State>{State::Normal, State::Pressed, State::Selected, State::Normal, State::Disabled}));
  EXPECT_EQ(button->LastTransition().tint, button->colors.disabledColor);
  // With the animation transition the record carries a trigger name to read. The button is neither
  // pressed nor selected by now, so enabling it leads to Normal.
  button->transition = engine::Selectable::Transition::Animation;
  button->SetInteractable(true);
  EXPECT_EQ(button->LastTransition().trigger, "Normal");
}

TEST_F(EventTest, AButtonClicksOnlyWhileInteractable) {
  auto* button = MakeTarget("Button", kArea)->GetSceneObject()->AddComponent<engine::Button>();
  int clicks = 0;
  button->GetOnClick()->AddListener([&] { ++clicks; });
  Input().Tap(kInside);
  RunInput();
  button->SetInteractable(false);
  // The same tap as before, this time on a button that is not interactable, so the count must stay
  // at 1.
  Input().Tap(kInside);
  RunInput();
  EXPECT_EQ(clicks, 1);
  button->SetOnClick(nullptr);
  // Setting null leaves an empty event in place, so callers can use the result without checking
  // it.
  EXPECT_EQ(button->GetOnClick()->ListenerCount(), 0);
}

TEST_F(EventTest, AToggleFlipsOnClickAndShowsItsMarkWhileOn) {
  auto* toggle = MakeTarget("Toggle", kArea)->GetSceneObject()->AddComponent<engine::Toggle>();
  engine::Image* mark = MakeRect(toggle, "Mark")->GetSceneObject()->AddComponent<engine::Image>();
  // The mark lies over the toggle, so it is taken out of raycasts and the tap lands on the toggle
  // itself.
  mark->SetRaycastTarget(false);
  toggle->SetGraphic(mark);
  std::vector<bool> values;
  toggle->GetOnValueChanged()->AddListener([&](bool on) { values.push_back(on); });
  Input().Tap(kInside);
  RunInput();
  // The toggle starts on, so the first tap turns it off and hides the mark.
  EXPECT_FALSE(toggle->GetIsOn());
  EXPECT_FALSE(mark->IsEnabled());
  // Sets the value without raising the event, but the mark still has to follow. That is why the
  // recorded values are two falses, one for each tap, with no true between them.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(mark->IsEnabled());
  Input().Tap(kInside);
  RunInput();
  EXPECT_EQ(values, (std::vector<bool>{false, false}));
}

// One press in screen pixels and the normalized value the slider should then have.
struct SliderCase {
  engine::Slider::Direction direction;
  Vector2 press;
  float normalized;
};

TEST_F(EventTest, APressPutsTheSliderWhereThePointerIsAlongItsDirection) {
  using D = engine::Slider::Direction;
  // The area runs over x 100..300 and y 100..200. So x = 150 is a quarter from the left, or three
  // quarters from the right, and y = 125 is a quarter from the bottom.
  const std::vector<SliderCase> cases = {
      {D::LeftToRight, {150, 150}, 0.25f},
      {D::RightToLeft, {150, 150}, 0.75f},
      {D::BottomToTop, {250, 125}, 0.25f},
      {D::TopToBottom, {250, 125}, 0.75f},
      {D::LeftToRight, {99, 150}, 0.0f},  // just outside: no press, the value stays
  };
  engine::Image* area = MakeTarget("Slider", kArea);
  auto* slider = area->GetSceneObject()->AddComponent<engine::Slider>();
  RectTransform* handle = MakeRect(slider, "Handle", {10, 10});
  slider->SetHandleRect(handle);
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << " at " << c.press.x << ","
                                    << c.press.y);
    // Back to 0 for each case. The last press misses the slider, and without this it would read
    // the 0.75 left by the case before.
    slider->SetValueWithoutNotify(0.0f);
    slider->SetDirection(c.direction);
    Input().Tap(c.press);
    RunInput();
    EXPECT_NEAR(slider->GetNormalizedValue(), c.normalized, 1e-5f);
    const int axis = c.direction == D::LeftToRight || c.direction == D::RightToLeft ? 0 : 1;
    // Anchors count from the left or the bottom whatever the direction, so reversed directions
    // turn the value round. Right to left at 0.75 gives an anchor of 0.25, which is under the
    // pointer.
    const float at = c.direction == D::RightToLeft || c.direction == D::TopToBottom ? 1.0f - c.normalized : c.normalized;
    // Both anchors get the same value along the axis, so the handle moves without being stretched.
    EXPECT_NEAR(handle->GetAnchorMin()[axis], at, 1e-5f);
    EXPECT_NEAR(handle->GetAnchorMax()[axis], at, 1e-5f);
  }
}

TEST_F(EventTest, ADragMovesTheSliderFromTheFirstMovementInWholeNumbers) {
  auto* slider = MakeTarget("Slider", kArea)->GetSceneObject()->AddComponent<engine::Slider>();
  RectTransform* fill = MakeRect(slider, "Fill", {0, 0});
  slider->SetFillRect(fill);
  // The range is now 0 to 10, so with whole numbers each step is a tenth of the 200 pixel width.
  slider->SetMaxValue(10.0f);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->GetOnValueChanged()->AddListener([&](float v) { values.push_back(v); });
  // Moves of 8 px, below the drag threshold: the slider turned the threshold off at the press.
  Input().Drag({160, 150}, {176, 150}, 2);
  RunInput();
  // The press at 30 % gives 3; 34 % rounds to 3 again (no event); 38 % rounds to 4.
  EXPECT_EQ(values, (std::vector<float>{3.0f, 4.0f}));
  // The fill reaches as far as the rounded value, 4 of 10, and not to the pointer at 38 %.
  EXPECT_NEAR(fill->GetAnchorMax().x, 0.4f, 1e-5f);
  // A value beyond the maximum is clamped to it, not refused.
  slider->SetValue(42.0f);
  EXPECT_EQ(slider->GetValue(), 10.0f);
}

// A graphic that shows text, standing in for the UI text.
class Label final : public engine::MaskableGraphic, public engine::TextTarget {
 public:
  std::string GetText() const override { return text_; }
  void SetText(std::string text) override { text_ = std::move(text); }

 private:
  std::string text_;
};

// The typed text goes in through SetText; kept is what the field then holds and shown is what its
// label displays. A limit of 0 means no limit.
struct FieldCase {
  engine::InputField::ContentType type;
  int limit;
  const char* typed;
  const char* kept;
  const char* shown;
};

TEST_F(EventTest, AnInputFieldKeepsWhatItsContentTypeAllowsAndShowsIt) {
  using C = engine::InputField::ContentType;
  // A minus sign is kept at the front alone, and only the first point or @ stays. A name loses
  // leading and doubled spaces. Hidden types show one star per character, not per byte: the
  // password has five bytes but four characters, so four stars.
  const std::vector<FieldCase> cases = {
      {C::Standard, 0, "ab\ncd\te", "abcde", "abcde"},
      {C::IntegerNumber, 0, "-12a3-4", "-1234", "-1234"},
      {C::DecimalNumber, 0, "3.14.15", "3.1415", "3.1415"},
      {C::Alphanumeric, 0, "a b_c9\xC3\xA9", "abc9", "abc9"},
      {C::Name, 0, "  Ann  Lee", "Ann Lee", "Ann Lee"},
      {C::EmailAddress, 0, "a@b@c.d", "a@bc.d", "a@bc.d"},
      {C::Pin, 0, "12ab34", "1234", "****"},
      {C::Password, 0, "p\xC3\xA4ss", "p\xC3\xA4ss", "****"},
      // A pair of UTF-16 units counts as two towards the limit; bytes that are not UTF-8 go.
      {C::Standard, 3, "\xF0\x9F\x98\x80" "ab", "\xF0\x9F\x98\x80" "a", "\xF0\x9F\x98\x80" "a"},
      {C::Standard, 0, "a\xFF\x80z", "az", "az"},
  };
  auto* field = MakeTarget("Field", kArea)->GetSceneObject()->AddComponent<engine::InputField>();
  auto* label = MakeRect(field, "Text")->GetSceneObject()->AddComponent<Label>();
  field->SetTextComponent(label);
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // The type and the limit come before the text, because the text is filtered as it is set.
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->SetTextWithoutNotify("");
    field->SetText(c.typed);
    EXPECT_EQ(field->GetText(), c.kept);
    EXPECT_EQ(label->GetText(), c.shown);
  }
  field->SetContentType(C::IntegerNumber);
  // Choosing a content type also sets the keyboard and the line type that go with it.
  EXPECT_EQ(field->GetKeyboardType(), engine::InputField::KeyboardType::NumberPad);
  EXPECT_EQ(field->GetLineType(), engine::InputField::LineType::SingleLine);
  field->SetLineType(engine::InputField::LineType::MultiLineNewline);
  // Changing one of those settings by hand no longer matches the preset, so the type becomes
  // Custom.
  EXPECT_EQ(field->GetContentType(), C::Custom);
  // Lets the letters of the next text through whatever rule the integer type left behind. The line
  // break then stays as well, while the single-line cases above drop it.
  field->SetCharacterValidation(engine::InputField::CharacterValidation::None);
  field->SetText("one\ntwo");
  EXPECT_EQ(field->GetText(), "one\ntwo");
  EXPECT_TRUE(field->IsMultiLine());
}

TEST_F(EventTest, AnInputFieldRaisesItsEventsAndShowsThePlaceholderWhileEmpty) {
  auto* field = MakeTarget("Field", kArea)->GetSceneObject()->AddComponent<engine::InputField>();
  auto* placeholder = MakeRect(field, "Placeholder")->GetSceneObject()->AddComponent<Label>();
  // Keeps the placeholder from taking the tap that is meant to focus the field.
  placeholder->SetRaycastTarget(false);
  field->SetPlaceholder(placeholder);
  Calls events;
  field->GetOnValueChanged()->AddListener([&](std::string t) { events.push_back("changed " + t); });
  field->GetOnEndEdit()->AddListener([&](std::string t) { events.push_back("end " + t); });
  field->GetOnSubmit()->AddListener([&](std::string t) { events.push_back("submit " + t); });
  EXPECT_TRUE(placeholder->IsEnabled());
  field->SetText("hi");
  EXPECT_FALSE(placeholder->IsEnabled());
  // No event is raised, so "changed" is missing from the list for this step, but the placeholder
  // still comes back.
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(placeholder->IsEnabled());

  Input().Tap(kInside);
  RunInput();
  EXPECT_TRUE(field->IsFocused());
  field->SetText("typed");
  Input().Tap(kOutside);  // the press elsewhere deselects it: the edit ends
  RunInput();
  EXPECT_FALSE(field->IsFocused());
  field->ActivateInputField();
  // Submitting raises the submit event first and then ends the edit, so "end typed" appears a
  // second time although the text has not changed since the first.
  field->SubmitText();
  EXPECT_EQ(events, (Calls{"changed hi", "changed typed", "end typed", "submit typed", "end typed"}));
}

}  // namespace
}  // namespace ui_test
