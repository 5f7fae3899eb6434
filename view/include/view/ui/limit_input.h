#pragma once
// LimitInput (a global script class): one whole number shown by a native text input and a slider,
// kept in [minValue, maxValue] and passed through an optional check function.
//
// - Awake looks up `nInput` and `slider` on its own object when unset and sets them up for whole
//   numbers; Start makes the input's submit OnEndEdit and the slider's only listener its own.
// - Check(v): v equal to the current value stays as it is; else the check function (when set) maps it
//   and the result is clamped to the range. Sums (AddValue) are taken in 64 bits first.
// - `curValue` written, AddValue, a submitted text or a moved slider only raise the change flag; the
//   display follows after the frame's work (LateUpdate): input text, slider value, then
//   onValueChange. A text that does not parse shows the current value again; one that checks to the
//   current value is shown as that value ("007" as "7") with no change.
// - SetRange stores the range and the check and shows the current value at once, without clamping
//   it: the value comes into range with its next change.
// - The component's own writes to its slider never come back to it as a change.
//
// Thread: main thread only.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "view/text/n_text_input.h"

namespace Vantor::View {

class LimitInput final : public engine::Component {
 public:
  engine::Ref<NTextInput> nInput;
  engine::Ref<engine::Slider> slider;
  std::function<void()> onValueChange;
  int minValue = 0;
  int maxValue = 0;

  int GetCurValue() const { return curValue_; }
  void SetCurValue(int value);

  void SetRange(int min, int max, std::function<int(int)> check);
  void AddValue(int addval);
  // The input's submit and the slider's change (public for the controls' listeners and tests).
  void OnEndEdit(const std::string& text);
  void OnSliderValueChanged(float value);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  int Check(int value) const;
  void ShowText(int value);
  void ShowOnSlider(int value);

  std::function<int(int)> checkfunc_;
  int curValue_ = 0;
  bool changed_ = false;
  bool writingSlider_ = false;
};

}  // namespace Vantor::View
