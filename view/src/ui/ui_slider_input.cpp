/*
 * Keeps one whole number in step between a slider, a text field and a pair of step buttons. The
 * input paths end in SetValueProperty, which clamps to the range and calls Refresh; Refresh writes
 * the number back to the controls and reports it to Lua. Two flags break the loops: writingSlider_
 * ignores slider events raised by Refresh itself, and mIsLock_ silences the Lua callback during
 * SetValue.
 */
#include "view/ui/ui_slider_input.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "number_entry.h"
#include "script/call_reported.h"

namespace Vantor::View {

void UISliderInput::Awake() {
  engine::Slider* s = slider.Get();
  if (!s) {
    engine::Log::Error("You must set Slider refer object into script!");
    return;
  }
  NumberEntry::PrepareControls(nInput.Get(), s);
  // The handlers capture a reference they can test, not a raw this, since a control may still fire
  // after the component is gone.
  engine::Ref<UISliderInput> self(this);
  s->GetOnValueChanged()->RemoveAllListeners();
  s->GetOnValueChanged()->AddListener([self](float value) {
    if (!self || self->writingSlider_) return;
    if (const std::optional<int> whole = NumberEntry::SliderWhole(value)) self->SetValueProperty(*whole);
  });
  if (nInput)
    nInput->OnSubmit = [self](std::string text) {
      if (self) self->OnEndEdit(text);
    };
  if (moreButton) {
    moreButton->GetOnClick()->RemoveAllListeners();
    moreButton->GetOnClick()->AddListener([self] {
      if (self) self->Step(self->addValue);
    });
  }
  if (lessButton)
    lessButton->GetOnClick()->AddListener([self] {
      // Widened before the sign change, because negating the smallest int would overflow.
      if (self) self->Step(-static_cast<std::int64_t>(self->subValue));
    });
}

// The sum is formed in 64 bits, so a step near the int limit is clamped rather than wrapped. With
// a range of 0 to 10, a value of 9 and a step of 5, the sum 14 becomes 10.
void UISliderInput::Step(std::int64_t by) {
  SetValueProperty(NumberEntry::Clamp(static_cast<std::int64_t>(mValue_) + by, mMinValue_, mMaxValue_));
}

void UISliderInput::SetValueProperty(int value) {
  mValue_ = NumberEntry::Clamp(value, mMinValue_, mMaxValue_);
  Refresh();
}

void UISliderInput::SetMinValue(int value) {
  mMinValue_ = value;
  SetValueProperty(mValue_);
}

void UISliderInput::SetMaxValue(int value) {
  mMaxValue_ = value;
  SetValueProperty(mValue_);
}

void UISliderInput::SetRange(int nMinValue, int nMaxValue) {
  SetMinValue(nMinValue);
  SetMaxValue(nMaxValue);
  Refresh();
}

void UISliderInput::SetValue(int v) {
  mIsLock_ = true;
  SetValueProperty(v);
  mIsLock_ = false;
}

void UISliderInput::Refresh() {
  if (engine::Slider* s = slider.Get()) {
    writingSlider_ = true;
    // The bounds go in before the value, so the slider receives the value against its new range.
    s->SetMinValue(static_cast<float>(mMinValue_));
    s->SetMaxValue(static_cast<float>(mMaxValue_));
    s->SetValue(static_cast<float>(mValue_));
    writingSlider_ = false;
  }
  if (nInput) nInput->SetText(std::to_string(mValue_));
  // Runs on each unlocked refresh, even if the number is the same as before.
  if (!mIsLock_ && funcValueChanged) script::CallReported(funcValueChanged, mValue_);
}

void UISliderInput::OnEndEdit(const std::string& text) {
  // Text that does not parse leaves the value alone.
  if (const std::optional<int> typed = NumberEntry::ParseWhole(text)) SetValueProperty(*typed);
}

void UISliderInput::OnDestroy() {
  // RemoveAllListeners also takes off handlers that other code added to these controls.
  if (slider) slider->GetOnValueChanged()->RemoveAllListeners();
  if (moreButton) moreButton->GetOnClick()->RemoveAllListeners();
  if (lessButton) lessButton->GetOnClick()->RemoveAllListeners();
  if (nInput) nInput->OnSubmit = nullptr;
  funcValueChanged = nullptr;
}

void RegisterUISliderInput() {
  using U = UISliderInput;
  engine::ClassBuilder<U>("UISliderInput")
      .Base<engine::Component>()
      .Field("nInput", &U::nInput)
      .Field("slider", &U::slider)
      .Field("moreButton", &U::moreButton)
      .Field("lessButton", &U::lessButton)
      .Field("addValue", &U::addValue)
      .Field("subValue", &U::subValue)
      .Field("funcValueChanged", &U::funcValueChanged)
      .Property("minValue", &U::GetMinValue, &U::SetMinValue)
      .Property("maxValue", &U::GetMaxValue, &U::SetMaxValue)
      .Property("value", &U::GetValue, &U::SetValueProperty)
      .Method("SetRange", &U::SetRange)
      .Method("Refresh", &U::Refresh)
      .Method("SetValue", &U::SetValue);
}

}  // namespace Vantor::View
