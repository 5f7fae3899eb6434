#pragma once
// UISliderInput (a global script class): one whole number in [minValue, maxValue] shown by a slider
// and a native text input, stepped by a plus and a minus button; funcValueChanged hears every
// Refresh.
//
// - Awake needs `slider` (without one it logs "You must set Slider refer object into script!" and
//   does nothing else); it sets the controls up for whole numbers and wires them: the slider's
//   change (its listeners cleared first) sets value to the slider's value rounded, the input's submit
//   goes to OnEndEdit, plus (its listeners cleared first) adds `addValue`, minus takes `subValue`;
//   steps are summed in 64 bits and clamped.
// - value written: clamped to the range, then Refresh. minValue / maxValue written: stored, then the
//   value written again clamped to the new range. SetRange(min, max) writes minValue, maxValue, then
//   Refreshes (the callback runs three times). SetValue(v) writes value with the callback held back.
// - Refresh: the slider's range and value, the input's text, then funcValueChanged(value) unless
//   held back. Its own writes to the slider do not come back to it as a change.
// - OnEndEdit(text): a whole number becomes the value; anything else is ignored.
// - Destroying it clears the slider's and the buttons' listeners, the input's submit and
//   funcValueChanged.
//
// Thread: main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "view/text/n_text_input.h"

namespace Vantor::View {

class UISliderInput final : public engine::Component {
 public:
  engine::Ref<NTextInput> nInput;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Button> moreButton;
  engine::Ref<engine::Button> lessButton;
  int addValue = 0;
  int subValue = 0;
  std::function<void(int)> funcValueChanged;

  int GetMinValue() const { return mMinValue_; }
  void SetMinValue(int value);
  int GetMaxValue() const { return mMaxValue_; }
  void SetMaxValue(int value);
  int GetValue() const { return mValue_; }
  void SetValueProperty(int value);

  void SetRange(int nMinValue, int nMaxValue);
  void Refresh();
  void SetValue(int v);
  void OnEndEdit(const std::string& text);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Step(std::int64_t by);

  bool mIsLock_ = false;
  bool writingSlider_ = false;
  int mMinValue_ = 0;
  int mMaxValue_ = 1;
  int mValue_ = 0;
};

}  // namespace Vantor::View
