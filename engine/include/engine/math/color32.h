#pragma once
// Color32: an RGBA colour of bytes (vertex colours, pixels). Equality is exact.

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/mathf.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to [0, 1], times 255, rounded to nearest. Inline: every UI mesh takes one.
  Color32(const Color& c)  // NOLINT(google-explicit-constructor): scripts mix the two freely
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  // Channel-wise a + (b - a) * t, truncated towards zero; t clamped to [0, 1].
  static Color32 Lerp(const Color32& a, const Color32& b, float t);
  static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);

  constexpr bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color32& o) const { return !(*this == o); }

 private:
  // std::lround's answer (half away from zero) without its library call. The fraction of a value in
  // [0, 255] is exact; NaN gives 0, as lround's answer did.
  static std::uint8_t ToByte(float channel) {
    const float scaled = Mathf::Clamp01(channel) * 255.0f;
    if (!(scaled >= 0.0f)) return 0;
    const int whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
  }
};

}  // namespace engine
