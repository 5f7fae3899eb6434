#pragma once
// Vector2i and Vector3i: integer 2D and 3D vectors for grid and tile coordinates (global namespace).
// Arithmetic wraps on overflow (two's complement), as integer vector maths does in the scripts' world;
// float-to-integer conversions saturate at the int range and read NaN as 0.

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace vector_int_detail {
constexpr std::int32_t Add(std::int32_t a, std::int32_t b) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Rounds half away from zero: (int)(v + 0.5) for v > 0, (int)(v - 0.5) otherwise.
std::int32_t RoundHalfAway(float v) noexcept;
}  // namespace vector_int_detail

struct Vector2i {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr Vector2i() = default;
  constexpr Vector2i(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

  static const Vector2i zero, one, up, down, left, right;

  friend constexpr bool operator==(const Vector2i&, const Vector2i&) = default;
  constexpr Vector2i operator+(const Vector2i& o) const {
    return {vector_int_detail::Add(x, o.x), vector_int_detail::Add(y, o.y)};
  }
  constexpr Vector2i operator-(const Vector2i& o) const {
    return {vector_int_detail::Sub(x, o.x), vector_int_detail::Sub(y, o.y)};
  }

  static constexpr Vector2i Min(const Vector2i& a, const Vector2i& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2i Max(const Vector2i& a, const Vector2i& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }

  bool Equals(const Vector2i& o) const { return *this == o; }
  // x XOR (y << 2).
  constexpr std::int32_t GetHashCode() const { return x ^ vector_int_detail::Mul(y, 4); }
  // "vector2i(x_y)".
  std::string ToString() const;
};

struct Vector3i {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  constexpr Vector3i() = default;
  constexpr Vector3i(std::int32_t x_, std::int32_t y_, std::int32_t z_ = 0) : x(x_), y(y_), z(z_) {}

  static const Vector3i zero, one, forward, back, up, down, left, right;
  // left, right, back, forward, down, up.
  static const std::array<Vector3i, 6> directions;

  friend constexpr bool operator==(const Vector3i&, const Vector3i&) = default;
  constexpr Vector3i operator+(const Vector3i& o) const {
    return {vector_int_detail::Add(x, o.x), vector_int_detail::Add(y, o.y), vector_int_detail::Add(z, o.z)};
  }
  constexpr Vector3i operator-(const Vector3i& o) const {
    return {vector_int_detail::Sub(x, o.x), vector_int_detail::Sub(y, o.y), vector_int_detail::Sub(z, o.z)};
  }

  static constexpr Vector3i Min(const Vector3i& a, const Vector3i& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3i Max(const Vector3i& a, const Vector3i& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }

  // dx² + dy² + dz² in 32-bit integers.
  static constexpr std::int32_t DistanceSquared(const Vector3i& a, const Vector3i& b) {
    const Vector3i d = a - b;
    return vector_int_detail::Add(vector_int_detail::Add(vector_int_detail::Mul(d.x, d.x), vector_int_detail::Mul(d.y, d.y)),
                                  vector_int_detail::Mul(d.z, d.z));
  }
  constexpr std::int32_t DistanceSquared(const Vector3i& v) const { return DistanceSquared(*this, v); }

  // Each component rounded half away from zero.
  static Vector3i Convert(const engine::Vector3& v);
  static Vector3i Convert(float x, float y, float z);

  // (x, y, z) as floats.
  operator engine::Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

  bool Equals(const Vector3i& o) const { return *this == o; }
  // x XOR (y << 2) XOR (z >> 2), the last an arithmetic shift.
  constexpr std::int32_t GetHashCode() const { return x ^ vector_int_detail::Mul(y, 4) ^ (z >> 2); }
  // "vector3i(x_y_z)".
  std::string ToString() const;
};
