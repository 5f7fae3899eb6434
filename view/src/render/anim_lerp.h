#pragma once
// The tweens' two interpolations: lerp(a, b, v) = a * (1 - v) + b * v as given (a curve may take v
// outside 0..1), and the clamped one, which limits v to 0..1 first.

#include <algorithm>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Vantor::View {

inline float Lerp(float a, float b, float v) { return a * (1.0f - v) + b * v; }

inline engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float v) {
  return engine::Vector3(Lerp(a.x, b.x, v), Lerp(a.y, b.y, v), Lerp(a.z, b.z, v));
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float ClampedLerp(float a, float b, float v) { return Lerp(a, b, Clamp01(v)); }

inline engine::Vector3 ClampedLerp(const engine::Vector3& a, const engine::Vector3& b, float v) {
  return Lerp(a, b, Clamp01(v));
}

inline engine::Color ClampedLerp(const engine::Color& a, const engine::Color& b, float v) {
  const float t = Clamp01(v);
  return engine::Color(Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t));
}

}  // namespace Vantor::View
