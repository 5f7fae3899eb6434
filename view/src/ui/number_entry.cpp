/*
 * Reads and bounds whole numbers for the number entries, working in wider types and narrowing to
 * int only once the value is known to fit. Typed text out of range is refused, while sums and
 * slider values move to the nearest limit.
 */
#include "number_entry.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "view/text/n_text_input.h"

namespace Vantor::View::NumberEntry {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<int> ParseWhole(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would take a sign of its own after ours ("+-5"); digits only from here.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  // Read as unsigned 64-bit, so that 2147483648, the magnitude of the lowest int, fits before the
  // sign is applied.
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // from_chars stops at the first non-digit without an error, so the end is compared as well:
  // "1.5" stops at the point and is refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The negative side reaches one further: -2147483648 passes, 2147483648 does not.
  if (magnitude > static_cast<std::uint64_t>(kIntMax) + (negative ? 1u : 0u)) return std::nullopt;
  const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return static_cast<int>(value);
}

int Clamp(std::int64_t value, int lo, int hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return static_cast<int>(value);
}

int Saturate(std::int64_t value) { return Clamp(value, static_cast<int>(kIntMin), static_cast<int>(kIntMax)); }

std::optional<int> SliderWhole(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  // A double holds each 32-bit int exactly, which a float does not. In the default rounding mode
  // 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(static_cast<double>(value));
  // The limits are tested before the cast, since converting an out-of-range double to int is
  // undefined.
  if (rounded <= static_cast<double>(kIntMin)) return static_cast<int>(kIntMin);
  if (rounded >= static_cast<double>(kIntMax)) return static_cast<int>(kIntMax);
  return static_cast<int>(rounded);
}

void PrepareControls(NTextInput* input, engine::Slider* slider) {
  if (input) {
    if (engine::InputField* field = input->localInputField.Get()) {
      field->SetContentType(engine::InputField::ContentType::IntegerNumber);
      if (field->GetKeyboardType() != engine::InputField::KeyboardType::NumberPad)
        field->SetKeyboardType(engine::InputField::KeyboardType::NumberPad);
    }
    // Stored on the entry too, so the type is known even when localInputField is empty.
    input->inputType = engine::InputField::ContentType::IntegerNumber;
  }
  if (slider) slider->SetWholeNumbers(true);
}

}  // namespace Vantor::View::NumberEntry
