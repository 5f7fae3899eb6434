// Color and Color32: channel access and the conversions between floats and bytes.

#include <cmath>

#include "engine/core/assert.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

// Truncation towards zero matches how byte lerps are usually written; clamping first keeps a t
// outside [0, 1] from wrapping around the byte range.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
  const float value = static_cast<float>(a) + static_cast<float>(b - a) * t;
  return static_cast<std::uint8_t>(Mathf::Clamp(value, 0.0f, 255.0f));
}

}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

float Color::operator[](int index) const {
  VANTOR_ASSERT(index >= 0 && index < 4, "Color index must be 0..3");
  return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
}

float& Color::operator[](int index) {
  VANTOR_ASSERT(index >= 0 && index < 4, "Color index must be 0..3");
  return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
  return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

}  // namespace engine
