#pragma once
// Quaternion: a rotation as (x, y, z, w), w the scalar part.
// Euler angles are in degrees and apply about Z first, then X, then Y (so Euler(x, y, z) equals
// AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)). Rotations compose like matrices:
// (a * b) * v rotates v by b first, then by a. The coordinate frame is left-handed with y up and
// z forward, and a positive angle turns clockwise when looking along the axis.

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  // Rotation by Euler angles in degrees (z, then x, then y).
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // The Euler angles of this rotation, each in [0, 360). At x = 90 or 270 (gimbal lock) z is 0.
  Vector3 eulerAngles() const;

  // Rotation of angle degrees about axis; identity when the axis is (nearly) zero.
  static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
  // Rotation that turns forward (0, 0, 1) onto forward and keeps up as close to upwards as it can.
  // Identity when forward is (nearly) zero; when up is parallel to forward, the shortest rotation
  // from (0, 0, 1) onto forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
  // Shortest rotation that turns from onto to (identity when either is zero).
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Spherical interpolation along the shorter arc; t clamped to [0, 1]. Result normalised.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

  // Inverse rotation (the conjugate scaled by 1 / |q|^2); a zero quaternion gives itself.
  static Quaternion Inverse(const Quaternion& q);
  // Unit quaternion of the same direction; identity when q is (nearly) zero.
  static Quaternion Normalize(const Quaternion& q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between the two rotations, [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);

  // Composition: rotates by rhs first, then by *this.
  constexpr Quaternion operator*(const Quaternion& rhs) const {
    return {w * rhs.x + x * rhs.w + y * rhs.z - z * rhs.y, w * rhs.y + y * rhs.w + z * rhs.x - x * rhs.z,
            w * rhs.z + z * rhs.w + x * rhs.y - y * rhs.x, w * rhs.w - x * rhs.x - y * rhs.y - z * rhs.z};
  }
  Quaternion& operator*=(const Quaternion& rhs) { return *this = *this * rhs; }
  // Rotates the point (or direction) v.
  Vector3 operator*(const Vector3& v) const;

  // Same rotation within a tiny tolerance (|dot| of the unit quaternions close to 1), so q and -q,
  // which are the same rotation, compare equal.
  bool operator==(const Quaternion& o) const;
  bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
