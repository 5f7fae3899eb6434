#pragma once
// What the two number entries (LimitInput, UISliderInput) share: reading a typed whole number,
// adding steps without overflow, clamping as the engine's Mathf.Clamp does, and setting their input
// and slider up for whole numbers. Private to the view layer. Thread: main thread only.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class Slider;
}

namespace Vantor::View {

class NTextInput;

namespace NumberEntry {

// A whole number in 32 bits: optional blanks around an optional sign and decimal digits (leading
// zeros allowed: "007" is 7). Anything else ("12abc", "", "1.5", a number out of range) is nothing.
std::optional<int> ParseWhole(std::string_view text);

// `value` clamped to [lo, hi], lo tested first (so lo wins when lo > hi, as Mathf.Clamp has it).
int Clamp(std::int64_t value, int lo, int hi);

// The 32-bit value nearest to `value`: sums of two ints taken in 64 bits stay there before a
// callback that takes an int sees them.
int Saturate(std::int64_t value);

// A slider's value as a whole number: rounded to the nearest (halves to even), saturated; nothing
// when it is not finite.
std::optional<int> SliderWhole(float value);

// The input gets integer content and the number pad (the native entry is told when it has read its
// field already), the slider whole numbers. Either may be null.
void PrepareControls(NTextInput* input, engine::Slider* slider);

}  // namespace NumberEntry
}  // namespace Vantor::View
