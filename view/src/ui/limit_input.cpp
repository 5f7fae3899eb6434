/*
 * Keeps one whole number in step between a text input and a slider. Typed text, slider moves and
 * AddValue pass through Check and set changed_; LateUpdate then writes the value to both controls
 * and calls onValueChange once, however many changes the frame brought. Setting curValue directly
 * skips Check. Awake must find the controls before Start attaches the listeners to them.
 */
#include "view/ui/limit_input.h"

#include <cstdint>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "number_entry.h"
#include "script/call_reported.h"

namespace Vantor::View {

void LimitInput::Awake() {
  if (!nInput) nInput = engine::Ref<NTextInput>(GetSceneObject()->GetComponent<NTextInput>());
  if (!slider) slider = engine::Ref<engine::Slider>(GetSceneObject()->GetComponent<engine::Slider>());
  if (!nInput) engine::Log::Warning("LimitInput " + GetName() + ": no NTextInput to show the value");
  if (!slider) engine::Log::Warning("LimitInput " + GetName() + ": no Slider to show the value");
  NumberEntry::PrepareControls(nInput.Get(), slider.Get());
}

void LimitInput::Start() {
  engine::Ref<LimitInput> self(this);
  if (nInput)
    nInput->OnSubmit = [self](std::string text) {
      if (self) self->OnEndEdit(text);
    };
  if (slider) {
    const auto& event = slider->GetOnValueChanged();
    // Earlier listeners are dropped, so the slider reports to this component alone.
    event->RemoveAllListeners();
    event->AddListener([self](float value) {
      if (self && !self->writingSlider_) self->OnSliderValueChanged(value);
    });
  }
}

void LimitInput::SetCurValue(int value) {
  if (value != curValue_) changed_ = true;
  curValue_ = value;
}

int LimitInput::Check(int value) const {
  // The current value comes back as it is, without a call to checkfunc_ and without clamping.
  if (value == curValue_) return value;
  // The clamp comes after checkfunc_, so its result is bounded too: with a range of 1 to 10, a
  // result of 15 gives 10.
  const int checked = checkfunc_ ? checkfunc_(value) : value;
  return NumberEntry::Clamp(checked, minValue, maxValue);
}

void LimitInput::SetRange(int min, int max, std::function<int(int)> check) {
  minValue = min;
  maxValue = max;
  checkfunc_ = std::move(check);
  if (engine::Slider* s = slider.Get()) {
    // New limits can make the slider move its own value and raise its event; the flag keeps that
    // from being taken as the user's input.
    writingSlider_ = true;
    s->SetMinValue(static_cast<float>(min));
    s->SetMaxValue(static_cast<float>(max));
    writingSlider_ = false;
  }
  ShowText(curValue_);
  ShowOnSlider(curValue_);
}

void LimitInput::AddValue(int addval) {
  const int old = curValue_;
  // Added in 64 bits and then saturated: 2147483647 plus 1 stays 2147483647 instead of
  // overflowing.
  curValue_ = Check(NumberEntry::Saturate(static_cast<std::int64_t>(curValue_) + addval));
  if (curValue_ != old) changed_ = true;
}

void LimitInput::OnEndEdit(const std::string& text) {
  if (text.empty()) return;
  const std::optional<int> typed = NumberEntry::ParseWhole(text);
  // Text that is no whole number is replaced by the current value, whereas empty text is left
  // standing.
  if (!typed) {
    ShowText(curValue_);
    return;
  }
  const int v = Check(*typed);
  if (v != curValue_) {
    curValue_ = v;
    changed_ = true;
  } else {
    changed_ = false;
    // Typing 99 at a maximum of 10 that is already reached gives 10 again. The value has not
    // moved, but the input still shows 99, so the text is rewritten here.
    ShowText(v);
  }
}

void LimitInput::OnSliderValueChanged(float value) {
  const std::optional<int> whole = NumberEntry::SliderWhole(value);
  if (!whole) return;
  const int old = curValue_;
  // Marked before Check as well, so that a refused move is undone on screen: if the value is 10
  // and checkfunc_ turns 12 back into 10, LateUpdate still returns the handle to 10.
  if (*whole != curValue_) changed_ = true;
  curValue_ = Check(*whole);
  if (curValue_ != old) changed_ = true;
}

void LimitInput::LateUpdate() {
  if (!changed_) return;
  // Dropped first: a change made while the display is written (by onValueChange, say) shows on the
  // next frame instead of being lost.
  changed_ = false;
  ShowText(curValue_);
  ShowOnSlider(curValue_);
  if (onValueChange) script::CallReported(onValueChange);
}

void LimitInput::ShowText(int value) {
  if (nInput) nInput->SetText(std::to_string(value));
}

void LimitInput::ShowOnSlider(int value) {
  engine::Slider* s = slider.Get();
  if (!s) return;
  writingSlider_ = true;
  s->SetValue(static_cast<float>(value));
  writingSlider_ = false;
}

void RegisterLimitInput() {
  using L = LimitInput;
  engine::ClassBuilder<L>("LimitInput")
      .Base<engine::Component>()
      .Field("nInput", &L::nInput)
      .Field("slider", &L::slider)
      .Field("onValueChange", &L::onValueChange)
      .Field("minValue", &L::minValue)
      .Field("maxValue", &L::maxValue)
      .Property("curValue", &L::GetCurValue, &L::SetCurValue)
      .Method("SetRange", &L::SetRange)
      .Method("SetRange", [](L& l, int min, int max) { l.SetRange(min, max, {}); })
      .Method("AddValue", &L::AddValue);
}

}  // namespace Vantor::View
