#pragma once
// Color: an RGBA colour of floats, nominally in [0, 1] (values outside are kept; conversions to
// Color32 clamp). Equality is approximate, like Vector4's.

#include "engine/math/mathf.h"
#include "engine/math/vector4.h"

namespace engine {

struct Color32;

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel / 255.
  Color(const Color32& c);  // NOLINT(google-explicit-constructor): lossless widening, as in scripts

  static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

  explicit constexpr operator Vector4() const { return {r, g, b, a}; }

  // Index 0..3 for r, g, b, a; other indices are a caller error (asserted).
  float operator[](int index) const;
  float& operator[](int index);

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Channel-wise product.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }

  bool operator==(const Color& o) const { return Vector4(*this) == Vector4(o); }
  bool operator!=(const Color& o) const { return !(*this == o); }

  // t clamped to [0, 1].
  static constexpr Color Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

constexpr Color operator*(float s, const Color& c) { return c * s; }

}  // namespace engine
