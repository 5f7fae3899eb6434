/*
 * Gives 2D float arithmetic as a plain value type: the binary operators build new vectors, and the
 * compound ones assign such a result back over the left operand. Length, distance and equality all
 * rest on the squared length, so a change there reaches all three. Clamped interpolation likewise
 * defers to the unclamped form, and no state is shared beyond the constants.
 */
#pragma once
// Vector2: a 2-component float value (screen points, sizes, ground-plane facings).
// Equality and normalisation follow the same rules as Vector3 (see mathf.h).

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// A declaration is enough for the reference parameter below; vector3.h includes this header, so
// including it here would be circular.
struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // (v.x, v.y): drops z.
  // Defined in vector3.h, which any caller holding a Vector3 has included.
  explicit constexpr Vector2(const Vector3& v);

  // Only declared here because the type is still incomplete inside its own body; the constexpr
  // definitions follow the struct.
  static const Vector2 zero, one, up, down, left, right;

  // Index 0, 1 for x, y; other indices are a caller error (asserted).
  float operator[](int index) const;
  float& operator[](int index);

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const;
  void Normalize() { *this = normalized(); }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  // The full result is built before the assignment, so v -= v is well defined.
  constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }

  // The tolerance is about 1e-5 in distance: x values 0 and 0.000009 match (8.1e-11), 0 and
  // 0.00002 do not (4e-10). Equality is therefore not transitive, and a NaN component makes a
  // vector unequal even to itself.
  bool operator==(const Vector2& o) const {
    return (*this - o).sqrMagnitude() < Mathf::kVectorEqualSqrDistance;
  }
  bool operator!=(const Vector2& o) const { return !(*this == o); }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // A false comparison picks b, so a NaN in either input yields b's component.
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // A t outside [0, 1] extrapolates: from 2 to 6 with t = 1.5 gives 8, where Lerp stops at 6.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  // Unsigned angle in degrees, [0, 180]; 0 when either is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to);
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
};

// Being inline lets several translation units include these definitions without clashing at link
// time.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace engine
