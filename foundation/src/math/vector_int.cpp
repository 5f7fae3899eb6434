/*
 * Defines the constants, text forms and float conversion of the integer vectors, then registers
 * both types for scripts. Float input goes through Convert, which rounds each component with
 * RoundHalfAway. On the script side both types share EqualsObject for comparison with an arbitrary
 * value, while the Eq operator compares two vectors of the same type. RegisterVector2i and
 * RegisterVector3i are run from RegisterFoundationExports.
 */
#include "foundation/math/vector_int.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace vector_int_detail {

// Rounds to the nearest integer with halves going away from zero: 2.5 gives 3, -2.5 gives -3 and
// 2.4 gives 2.
std::int32_t RoundHalfAway(float v) noexcept {
  // NaN fails every comparison, so it would slip past both range checks below and reach the
  // undefined conversion.
  if (std::isnan(v)) return 0;
  // In float, as the rule is written: 0.49999997f + 0.5f already rounds up to 1.
  const float shifted = v > 0 ? v + 0.5f : v - 0.5f;
  // Saturate: converting an out-of-range float to int is undefined behaviour.
  if (shifted >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  // The bounds are written as 2^31 because a float holds that exactly, while the largest int32 has
  // no exact float form.
  if (shifted <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  // The cast drops the fraction towards zero, which after the shift by one half completes the
  // rounding: 2.4 became 2.9 and ends as 2.
  return static_cast<std::int32_t>(shifted);
}

}  // namespace vector_int_detail

const Vector2i Vector2i::zero{0, 0};
const Vector2i Vector2i::one{1, 1};
const Vector2i Vector2i::up{0, 1};
const Vector2i Vector2i::down{0, -1};
const Vector2i Vector2i::left{-1, 0};
const Vector2i Vector2i::right{1, 0};

const Vector3i Vector3i::zero{0, 0, 0};
const Vector3i Vector3i::one{1, 1, 1};
const Vector3i Vector3i::forward{0, 0, 1};
const Vector3i Vector3i::back{0, 0, -1};
const Vector3i Vector3i::up{0, 1, 0};
const Vector3i Vector3i::down{0, -1, 0};
const Vector3i Vector3i::left{-1, 0, 0};
const Vector3i Vector3i::right{1, 0, 0};
// Opposite directions sit next to each other, in the order x, z, y, so index ^ 1 gives the reverse
// direction: 2 is back and 3 is forward. Scripts receive the same order.
const std::array<Vector3i, 6> Vector3i::directions{Vector3i{-1, 0, 0}, Vector3i{1, 0, 0},  Vector3i{0, 0, -1},
                                                   Vector3i{0, 0, 1},  Vector3i{0, -1, 0}, Vector3i{0, 1, 0}};

// Components are joined by an underscore, so {3, -4} reads "vector2i(3_-4)".
std::string Vector2i::ToString() const {
  return "vector2i(" + std::to_string(x) + "_" + std::to_string(y) + ")";
}

std::string Vector3i::ToString() const {
  return "vector3i(" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z) + ")";
}

Vector3i Vector3i::Convert(const engine::Vector3& v) { return Convert(v.x, v.y, v.z); }

// Each component is rounded on its own: (1.5, -0.5, 2.4) gives {2, -1, 2}. Values outside the
// int32 range are held at its ends.
Vector3i Vector3i::Convert(float x, float y, float z) {
  return {vector_int_detail::RoundHalfAway(x), vector_int_detail::RoundHalfAway(y), vector_int_detail::RoundHalfAway(z)};
}

namespace Vantor {

namespace {

// Equals(object): false unless the other value is a vector of the same type with equal components.
template <class V>
bool EqualsObject(const V& self, const engine::Variant& other) {
  // A value that is no class instance is simply unequal; it raises no error.
  if (other.GetKind() != engine::Variant::Kind::Instance) return false;
  const engine::InstanceValue& instance = other.AsInstance();
  // The cast below is unchecked, so the class must be exactly V and the object must be present
  // before it is reached.
  if (instance.cls != engine::ClassOfOrNull<V>() || !instance.object) return false;
  return *static_cast<const V*>(instance.object.get()) == self;
}

}  // namespace

// The constants are returned by value from their lambdas, so a script that changes the x of a
// vector it got from zero changes a copy and not the shared constant. Equals accepts any script
// value, while the Eq operator is declared for two Vector2i.
void RegisterVector2i() {
  using engine::Operator;
  engine::ClassBuilder<Vector2i> b("Vector2i", engine::ClassKind::Value);
  b.Constructor<>()
      .Constructor<std::int32_t, std::int32_t>()
      .Field("x", &Vector2i::x)
      .Field("y", &Vector2i::y)
      .StaticProperty("zero", [] { return Vector2i::zero; })
      .StaticProperty("one", [] { return Vector2i::one; })
      .StaticProperty("up", [] { return Vector2i::up; })
      .StaticProperty("down", [] { return Vector2i::down; })
      .StaticProperty("left", [] { return Vector2i::left; })
      .StaticProperty("right", [] { return Vector2i::right; })
      .Static("Min", [](const Vector2i& a, const Vector2i& c) { return Vector2i::Min(a, c); })
      .Static("Max", [](const Vector2i& a, const Vector2i& c) { return Vector2i::Max(a, c); })
      .Method("Equals", [](const Vector2i& self, const engine::Variant& other) { return EqualsObject(self, other); })
      .Method("GetHashCode", &Vector2i::GetHashCode)
      .Method("ToString", &Vector2i::ToString)
      .Operator(Operator::Add, [](const Vector2i& a, const Vector2i& c) { return a + c; })
      .Operator(Operator::Sub, [](const Vector2i& a, const Vector2i& c) { return a - c; })
      .Operator(Operator::Eq, [](const Vector2i& a, const Vector2i& c) { return a == c; })
      .Operator(Operator::ToString, [](const Vector2i& v) { return v.ToString(); });
}

// DistanceSquared is registered under one name both as a static with two vectors and as a method
// that uses the instance as the first one. Convert likewise has two forms, one for an engine
// vector and one for three floats, and both round in the same way.
void RegisterVector3i() {
  using engine::Operator;
  engine::ClassBuilder<Vector3i> b("Vector3i", engine::ClassKind::Value);
  b.Constructor<>()
      .Constructor<std::int32_t, std::int32_t>()
      .Constructor<std::int32_t, std::int32_t, std::int32_t>()
      .Field("x", &Vector3i::x)
      .Field("y", &Vector3i::y)
      .Field("z", &Vector3i::z)
      .StaticProperty("zero", [] { return Vector3i::zero; })
      .StaticProperty("one", [] { return Vector3i::one; })
      .StaticProperty("forward", [] { return Vector3i::forward; })
      .StaticProperty("back", [] { return Vector3i::back; })
      .StaticProperty("up", [] { return Vector3i::up; })
      .StaticProperty("down", [] { return Vector3i::down; })
      .StaticProperty("left", [] { return Vector3i::left; })
      .StaticProperty("right", [] { return Vector3i::right; })
      .StaticProperty("directions", [] {
        // Each read builds a new list from the fixed array, so edits made by a script do not reach
        // Vector3i::directions.
        return std::vector<Vector3i>(Vector3i::directions.begin(), Vector3i::directions.end());
      })
      .Static("Min", [](const Vector3i& a, const Vector3i& c) { return Vector3i::Min(a, c); })
      .Static("Max", [](const Vector3i& a, const Vector3i& c) { return Vector3i::Max(a, c); })
      .Static("DistanceSquared", [](const Vector3i& a, const Vector3i& c) { return Vector3i::DistanceSquared(a, c); })
      .Method("DistanceSquared", [](const Vector3i& self, const Vector3i& v) { return Vector3i::DistanceSquared(self, v); })
      .Static("Convert", [](const engine::Vector3& v) { return Vector3i::Convert(v); })
      .Static("Convert", [](float x, float y, float z) { return Vector3i::Convert(x, y, z); })
      .Method("Equals", [](const Vector3i& self, const engine::Variant& other) { return EqualsObject(self, other); })
      .Method("GetHashCode", &Vector3i::GetHashCode)
      .Method("ToString", &Vector3i::ToString)
      .Operator(Operator::Add, [](const Vector3i& a, const Vector3i& c) { return a + c; })
      .Operator(Operator::Sub, [](const Vector3i& a, const Vector3i& c) { return a - c; })
      .Operator(Operator::Eq, [](const Vector3i& a, const Vector3i& c) { return a == c; })
      .Operator(Operator::ToString, [](const Vector3i& v) { return v.ToString(); });
}

}  // namespace Vantor
