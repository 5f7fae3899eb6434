// Vector2, Vector3 and Vector4: the operations kept out of line.

#include "engine/core/assert.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "math/vector_ops.h"

namespace engine {

float Vector2::operator[](int index) const {
  VANTOR_ASSERT(index >= 0 && index < 2, "Vector2 index must be 0 or 1");
  return index == 0 ? x : y;
}
float& Vector2::operator[](int index) {
  VANTOR_ASSERT(index >= 0 && index < 2, "Vector2 index must be 0 or 1");
  return index == 0 ? x : y;
}
Vector2 Vector2::normalized() const { return detail::NormalizedOrZero(*this); }
Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}
float Vector2::Angle(const Vector2& from, const Vector2& to) { return detail::AngleDegrees(from, to); }
Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) { return detail::ClampMagnitude(v, maxLength); }

float Vector3::operator[](int index) const {
  VANTOR_ASSERT(index >= 0 && index < 3, "Vector3 index must be 0, 1 or 2");
  return index == 0 ? x : (index == 1 ? y : z);
}
float& Vector3::operator[](int index) {
  VANTOR_ASSERT(index >= 0 && index < 3, "Vector3 index must be 0, 1 or 2");
  return index == 0 ? x : (index == 1 ? y : z);
}
Vector3 Vector3::normalized() const { return detail::NormalizedOrZero(*this); }
Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}
float Vector3::Angle(const Vector3& from, const Vector3& to) { return detail::AngleDegrees(from, to); }
Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) { return detail::ClampMagnitude(v, maxLength); }

float Vector4::operator[](int index) const {
  VANTOR_ASSERT(index >= 0 && index < 4, "Vector4 index must be 0..3");
  return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
}
float& Vector4::operator[](int index) {
  VANTOR_ASSERT(index >= 0 && index < 4, "Vector4 index must be 0..3");
  return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
}
Vector4 Vector4::normalized() const { return detail::NormalizedOrZero(*this); }
Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

}  // namespace engine
