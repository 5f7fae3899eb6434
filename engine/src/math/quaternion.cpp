// Quaternion: conversions to and from Euler angles, axis-angle and look directions, interpolation.
//
// Euler convention: R = Ry(y) * Rx(x) * Rz(z) on column vectors, so z applies first. Reading the
// angles back uses the rotation matrix of that product:
//   m12 = -sin x,   m02 / m22 = tan y,   m10 / m11 = tan z   (when cos x != 0).

#include <cmath>

#include "core/exported_classes.h"
#include "engine/core/type_builder.h"
#include "engine/math/format.h"
#include "engine/math/quaternion.h"

namespace engine {
namespace {

constexpr float kTinyLength = 1e-8f;
// |dot| of two unit quaternions above this means the same rotation (about 0.16 degrees apart).
constexpr float kSameRotationDot = 1.0f - 1e-6f;

Quaternion AxisHalfAngle(float sinHalf, float cosHalf, int axis) {
  Quaternion q{0.0f, 0.0f, 0.0f, cosHalf};
  (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = sinHalf;
  return q;
}

Quaternion AboutAxis(float degrees, int axis) {
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  return AxisHalfAngle(std::sin(half), std::cos(half), axis);
}

// Wraps an angle in degrees into [0, 360), never returning 360 itself.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

// Quaternion of the rotation matrix with columns right, up, forward (orthonormal).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Divide by the largest of the four candidates, for precision.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return AboutAxis(yDegrees, 1) * AboutAxis(xDegrees, 0) * AboutAxis(zDegrees, 2);
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

  const float sinPitch = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float pitch, yaw, roll;  // about x, y and z, in radians
  if (std::fabs(sinPitch) < 0.999999f) {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Gimbal lock: yaw and roll turn about the same axis; put all of it into yaw.
    pitch = sinPitch > 0.0f ? Mathf::PI / 2.0f : -Mathf::PI / 2.0f;
    yaw = std::atan2(-m20, m00);
    roll = 0.0f;
  }
  return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
  const float length = axis.magnitude();
  if (length < kTinyLength) return identity;
  const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
  const Vector3 unit = axis / length * std::sin(half);
  return {unit.x, unit.y, unit.z, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a == Vector3::zero || b == Vector3::zero) return identity;
  const float cosine = Vector3::Dot(a, b);
  if (cosine >= kSameRotationDot) return identity;
  if (cosine <= -kSameRotationDot) {
    // Opposite directions: half a turn about any axis at right angles to a.
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    return AngleAxis(180.0f, axis);
  }
  // For unit vectors, (a x b, 1 + a.b) is the rotation by the angle between them, doubled in length.
  const Vector3 axis = Vector3::Cross(a, b);
  return Normalize({axis.x, axis.y, axis.z, 1.0f + cosine});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero) return identity;
  const Vector3 right = Vector3::Cross(upwards, f);
  if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
  const Vector3 r = right.normalized();
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float cosine = Dot(a, b);
  // Take the shorter arc: q and -q are the same rotation.
  if (cosine < 0.0f) {
    end = Scaled(b, -1.0f);
    cosine = -cosine;
  }
  float weightA = 1.0f - t;
  float weightB = t;
  // Nearly the same rotation: sin(theta) is too small to divide by; linear is exact enough.
  if (cosine < 0.9995f) {
    const float theta = std::acos(Mathf::Clamp(cosine, -1.0f, 1.0f));
    const float sinTheta = std::sin(theta);
    weightA = std::sin((1.0f - t) * theta) / sinTheta;
    weightB = std::sin(t * theta) / sinTheta;
  }
  return Normalize({a.x * weightA + end.x * weightB, a.y * weightA + end.y * weightB,
                    a.z * weightA + end.z * weightB, a.w * weightA + end.w * weightB});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion end = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
  return Normalize({a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                    a.w + (end.w - a.w) * t});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float sqrLength = Dot(q, q);
  if (sqrLength == 0.0f) return q;
  return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float length = std::sqrt(Dot(q, q));
  if (length < kTinyLength) return identity;
  return Scaled(q, 1.0f / length);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const float cosine = std::fabs(Dot(a.normalized(), b.normalized()));
  if (cosine >= kSameRotationDot) return 0.0f;
  return std::acos(std::fmin(cosine, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + w t + u x t with u = (x, y, z) and t = 2 (u x v): the expanded q v q*.
  const Vector3 u{x, y, z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::operator==(const Quaternion& o) const {
  return std::fabs(Dot(normalized(), o.normalized())) >= kSameRotationDot;
}

void RegisterQuaternion() {
  ClassBuilder<Quaternion>("Quaternion", ClassKind::Value)
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field("x", &Quaternion::x)
      .Field("y", &Quaternion::y)
      .Field("z", &Quaternion::z)
      .Field("w", &Quaternion::w)
      .Property("eulerAngles", [](const Quaternion& q) { return q.eulerAngles(); })
      .Property("normalized", [](const Quaternion& q) { return q.normalized(); })
      .StaticProperty("identity", [] { return Quaternion::identity; })
      .Static("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
      .Static("Euler", [](const Vector3& v) { return Quaternion::Euler(v); })
      .Static("AngleAxis", [](float a, const Vector3& axis) { return Quaternion::AngleAxis(a, axis); })
      .Static("Inverse", [](const Quaternion& q) { return Quaternion::Inverse(q); })
      .Static("Slerp", [](const Quaternion& a, const Quaternion& c, float t) { return Quaternion::Slerp(a, c, t); })
      .Static("Lerp", [](const Quaternion& a, const Quaternion& c, float t) { return Quaternion::Lerp(a, c, t); })
      .Static("Angle", [](const Quaternion& a, const Quaternion& c) { return Quaternion::Angle(a, c); })
      .Operator(Operator::Mul, [](const Quaternion& a, const Quaternion& c) { return a * c; })
      .Operator(Operator::Mul, [](const Quaternion& q, const Vector3& v) { return q * v; })
      .Operator(Operator::Eq, [](const Quaternion& a, const Quaternion& c) { return a == c; })
      .Operator(Operator::ToString, [](const Quaternion& q) { return ToString(q); });
}

}  // namespace engine
