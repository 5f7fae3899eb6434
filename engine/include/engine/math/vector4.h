/*
 * Arithmetic treats the four components alike, so w takes part in sums, scaling, dot products and
 * lengths, with no divide by w anywhere here. Compound assignments go through the binary
 * operators, and length, distance and equality all rest on sqrMagnitude.
 */
#pragma once
// Vector4: a 4-component float value (homogeneous points, shader parameters, matrix columns).
// Equality and normalisation follow the same rules as Vector3 (see mathf.h).

#include <cmath>

#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  // Three arguments leave w at 0; a homogeneous point that a matrix should translate needs w = 1
  // passed explicitly.
  constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
  // (v.x, v.y, v.z, w).
  explicit constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

  static const Vector4 zero, one;

  // (x, y, z): drops w.
  constexpr Vector3 xyz() const { return {x, y, z}; }

  // Index 0..3 for x, y, z, w; other indices are a caller error (asserted).
  float operator[](int index) const;
  float& operator[](int index);

  // Counts w too: (0, 0, 3, 4) gives 25, so magnitude() is 5.
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector4 normalized() const;
  void Normalize() { *this = normalized(); }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  // No check for zero: under IEEE floats a zero s gives infinities, or NaN for components that are
  // 0.
  constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
  constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
  constexpr Vector4& operator*=(float s) { return *this = *this * s; }
  constexpr Vector4& operator/=(float s) { return *this = *this / s; }

  // Tolerant, hence not transitive: a == b and b == c do not imply a == c, so it does not suit
  // hash keys. A NaN component makes the comparison false, even against itself.
  bool operator==(const Vector4& o) const {
    return (*this - o).sqrMagnitude() < Mathf::kVectorEqualSqrDistance;
  }
  bool operator!=(const Vector4& o) const { return !(*this == o); }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // t outside 0..1 extrapolates: from 2 to 6 at t = 1.5 gives 2 + 4 * 1.5 = 8, where Lerp stops at
  // 6.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
};

// Defined after the struct because a constexpr member needs its complete type; inline lets many
// sources include this header.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

}  // namespace engine
