#pragma once
// Scalar helpers and the tolerances shared by every math value type.
// Angles are in degrees wherever a public function takes or returns one.

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = HUGE_VALF;

// Two vectors are equal when the squared distance between them is below this.
inline constexpr float kVectorEqualSqrDistance = 1e-10f;
// A vector of this length or less normalises to the zero vector.
inline constexpr float kNormalizeMinLength = 1e-5f;

constexpr float Clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
  return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
constexpr float MoveTowards(float current, float target, float maxDelta) {
  const float delta = target - current;
  if ((delta < 0 ? -delta : delta) <= maxDelta) return target;
  return current + (delta < 0 ? -maxDelta : maxDelta);
}

// True when a and b differ by less than a relative tolerance (or a tiny absolute one near zero).
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}

// value wrapped into [0, length).
inline float Repeat(float value, float length) {
  return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

// Shortest signed difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

}  // namespace engine::Mathf
