// Color and Color32: channel access and the conversions between floats and bytes.

#include <cmath>
#include <cstdint>

#include "core/exported_classes.h"
#include "engine/core/assert.h"
#include "engine/core/type_builder.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/format.h"

namespace engine {
namespace {

// Truncation towards zero matches how byte lerps are usually written; clamping first keeps a t
// outside [0, 1] from wrapping around the byte range.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
  // The bytes promote to int before subtracting, so a falling channel gives a negative difference
  // instead of wrapping: 200 to 100 at t = 0.25 is 200 - 25 = 175.
  const float value = static_cast<float>(a) + static_cast<float>(b - a) * t;
  // The cast drops the fraction, so halfway from 0 to 255 is 127.5 and becomes 127.
  return static_cast<std::uint8_t>(Mathf::Clamp(value, 0.0f, 255.0f));
}

}  // namespace

// Dividing by 255 rather than 256 makes the full byte exactly 1.0f; 128 becomes about 0.502.
Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

float Color::operator[](int index) const {
  VANTOR_ASSERT(index >= 0 && index < 4, "Color index must be 0..3");
  // Selecting by name avoids relying on the memory layout of the fields. An index outside 0..3
  // that gets past the assert would select a.
  return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
}

float& Color::operator[](int index) {
  VANTOR_ASSERT(index >= 0 && index < 4, "Color index must be 0..3");
  // The branches are all float lvalues, so the conditional yields the field itself and writing
  // through the result changes this color. The reference is valid only as long as the color is.
  return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a));
}

// Here t may extrapolate, but each channel saturates on its own in LerpByte: 100 to 200 at t = 2
// would be 300 and ends at 255. Channels can therefore stop at different values of t, which shifts
// the hue.
Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
  return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

void RegisterColor() {
  // Scaling is registered for both operand orders, and the float-first form reuses a * s, so the
  // two agree.
  ClassBuilder<Color>("Color", ClassKind::Value)
      .Constructor<>()
      .Constructor<float, float, float>()
      .Constructor<float, float, float, float>()
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .StaticProperty("red", [] { return Color::red; })
      .StaticProperty("green", [] { return Color::green; })
      .StaticProperty("blue", [] { return Color::blue; })
      .StaticProperty("white", [] { return Color::white; })
      .StaticProperty("black", [] { return Color::black; })
      .StaticProperty("yellow", [] { return Color::yellow; })
      .StaticProperty("clear", [] { return Color::clear; })
      .Static("Lerp", [](const Color& a, const Color& c, float t) { return Color::Lerp(a, c, t); })
      .Operator(Operator::Add, [](const Color& a, const Color& c) { return a + c; })
      .Operator(Operator::Sub, [](const Color& a, const Color& c) { return a - c; })
      .Operator(Operator::Mul, [](const Color& a, const Color& c) { return a * c; })
      .Operator(Operator::Mul, [](const Color& a, float s) { return a * s; })
      .Operator(Operator::Mul, [](float s, const Color& a) { return a * s; })
      .Operator(Operator::Eq, [](const Color& a, const Color& c) { return a == c; })
      .Operator(Operator::ToString, [](const Color& c) { return ToString(c); });
}

void RegisterColor32() {
  // Scripts get the clamped Lerp only; LerpUnclamped is not registered here.
  ClassBuilder<Color32>("Color32", ClassKind::Value)
      .Constructor<>()
      .Constructor<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t>()
      .Field("r", &Color32::r)
      .Field("g", &Color32::g)
      .Field("b", &Color32::b)
      .Field("a", &Color32::a)
      .Static("Lerp", [](const Color32& a, const Color32& c, float t) { return Color32::Lerp(a, c, t); })
      .Operator(Operator::Eq, [](const Color32& a, const Color32& c) { return a == c; })
      .Operator(Operator::ToString, [](const Color32& c) { return ToString(c); });
}

}  // namespace engine
