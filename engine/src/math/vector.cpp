// Vector2, Vector3 and Vector4: the operations kept out of line.

#include "core/exported_classes.h"
#include "engine/core/assert.h"
#include "engine/core/type_builder.h"
#include "engine/math/format.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "math/vector_ops.h"

namespace engine {

float Vector2::operator[](int index) const {
  // The return below gives y for any index other than 0, so this check is what catches a 2 or a
  // -1.
  VANTOR_ASSERT(index >= 0 && index < 2, "Vector2 index must be 0 or 1");
  return index == 0 ? x : y;
}
// Returns a reference to the member itself, so v[0] = 3 writes x. The reference is good only as
// long as the vector lives.
float& Vector2::operator[](int index) {
  VANTOR_ASSERT(index >= 0 && index < 2, "Vector2 index must be 0 or 1");
  return index == 0 ? x : y;
}
// A length at or below Mathf::kNormalizeMinLength gives V{} instead of a division by almost
// nothing, so callers must be ready for a result that is not of unit length.
Vector2 Vector2::normalized() const { return detail::NormalizedOrZero(*this); }
// The step never passes the target when maxDistanceDelta is positive. From (0, 0) to (3, 4) the
// distance is 5, so a step of 2.5 gives (1.5, 2) and a step of 6 gives the target itself. A
// negative step moves away: -5 gives (-3, -4).
Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}
// The angle is unsigned, from 0 to 180 degrees, and does not depend on the order of the arguments.
// (1, 0) and (0, 1) have a dot product of 0 and give 90. The cosine is clamped first because
// rounding can push it just past 1, where acos yields NaN.
float Vector2::Angle(const Vector2& from, const Vector2& to) { return detail::AngleDegrees(from, to); }
// A vector within the limit comes back unchanged and costs no square root, since squares are
// compared. (3, 4) with a limit of 2 is divided by 5 and scaled by 2, which gives (1.2, 1.6).
Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) { return detail::ClampMagnitude(v, maxLength); }

float Vector3::operator[](int index) const {
  // The last branch of the return takes every index other than 0 and 1 as z, so the range has to
  // be checked here.
  VANTOR_ASSERT(index >= 0 && index < 3, "Vector3 index must be 0, 1 or 2");
  return index == 0 ? x : (index == 1 ? y : z);
}
float& Vector3::operator[](int index) {
  VANTOR_ASSERT(index >= 0 && index < 3, "Vector3 index must be 0, 1 or 2");
  return index == 0 ? x : (index == 1 ? y : z);
}
// The three types instantiate the same templates from vector_ops.h, so a change to a threshold or
// an edge case there alters all of them at once.
Vector3 Vector3::normalized() const { return detail::NormalizedOrZero(*this); }
Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}
float Vector3::Angle(const Vector3& from, const Vector3& to) { return detail::AngleDegrees(from, to); }
Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) { return detail::ClampMagnitude(v, maxLength); }

float Vector4::operator[](int index) const {
  // As with the smaller vectors, the final branch is a catch-all, here for w.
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

namespace {

// The members every vector type shares.
template <class V>
void AddVectorMembers(ClassBuilder<V>& b) {
  // Mul is registered twice so that the number may stand on either side; two vectors are
  // multiplied component by component through Scale instead. Normalize takes a mutable reference
  // and changes the vector in place, while normalized hands back a new one. The zero and one
  // lambdas return by value, so a script gets a copy and not the shared constant.
  b.Property("magnitude", [](const V& v) { return v.magnitude(); })
      .Property("sqrMagnitude", [](const V& v) { return v.sqrMagnitude(); })
      .Property("normalized", [](const V& v) { return v.normalized(); })
      .Method("Normalize", [](V& v) { v.Normalize(); })
      .Static("Dot", [](const V& a, const V& c) { return V::Dot(a, c); })
      .Static("Distance", [](const V& a, const V& c) { return V::Distance(a, c); })
      .Static("Scale", [](const V& a, const V& c) { return V::Scale(a, c); })
      .Static("Lerp", [](const V& a, const V& c, float t) { return V::Lerp(a, c, t); })
      .Static("LerpUnclamped", [](const V& a, const V& c, float t) { return V::LerpUnclamped(a, c, t); })
      .Static("MoveTowards", [](const V& a, const V& c, float d) { return V::MoveTowards(a, c, d); })
      .StaticProperty("zero", [] { return V::zero; })
      .StaticProperty("one", [] { return V::one; })
      .Operator(Operator::Add, [](const V& a, const V& c) { return a + c; })
      .Operator(Operator::Sub, [](const V& a, const V& c) { return a - c; })
      .Operator(Operator::Mul, [](const V& a, float s) { return a * s; })
      .Operator(Operator::Mul, [](float s, const V& a) { return a * s; })
      .Operator(Operator::Div, [](const V& a, float s) { return a / s; })
      .Operator(Operator::Unm, [](const V& a) { return -a; })
      .Operator(Operator::Eq, [](const V& a, const V& c) { return a == c; })
      .Operator(Operator::ToString, [](const V& v) { return ToString(v); });
}

}  // namespace

void RegisterVector2() {
  ClassBuilder<Vector2> b("Vector2", ClassKind::Value);
  b.Constructor<>().Constructor<float, float>().Field("x", &Vector2::x).Field("y", &Vector2::y);
  b.StaticProperty("up", [] { return Vector2::up; }).StaticProperty("down", [] { return Vector2::down; });
  b.StaticProperty("left", [] { return Vector2::left; }).StaticProperty("right", [] { return Vector2::right; });
  // Angle is registered per type and not in AddVectorMembers, because that template must compile
  // for Vector4 too, which gets no Angle here.
  b.Static("Angle", [](const Vector2& a, const Vector2& c) { return Vector2::Angle(a, c); });
  // The builder is a named variable because AddVectorMembers takes it by non-const reference,
  // which a temporary could not bind to.
  AddVectorMembers(b);
}

void RegisterVector3() {
  ClassBuilder<Vector3> b("Vector3", ClassKind::Value);
  // The two-float form lets a script leave out z.
  b.Constructor<>().Constructor<float, float>().Constructor<float, float, float>();
  b.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
  b.StaticProperty("up", [] { return Vector3::up; }).StaticProperty("down", [] { return Vector3::down; });
  b.StaticProperty("left", [] { return Vector3::left; }).StaticProperty("right", [] { return Vector3::right; });
  b.StaticProperty("forward", [] { return Vector3::forward; }).StaticProperty("back", [] { return Vector3::back; });
  b.Static("Cross", [](const Vector3& a, const Vector3& c) { return Vector3::Cross(a, c); });
  b.Static("Angle", [](const Vector3& a, const Vector3& c) { return Vector3::Angle(a, c); });
  b.Static("ClampMagnitude", [](const Vector3& v, float m) { return Vector3::ClampMagnitude(v, m); });
  AddVectorMembers(b);
}

void RegisterVector4() {
  ClassBuilder<Vector4> b("Vector4", ClassKind::Value);
  b.Constructor<>().Constructor<float, float, float, float>();
  // Only the fields and constructors are particular to Vector4; named directions such as up are
  // registered for the smaller types alone.
  b.Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z).Field("w", &Vector4::w);
  AddVectorMembers(b);
}

}  // namespace engine
