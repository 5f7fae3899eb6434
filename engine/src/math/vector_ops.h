#pragma once
// The vector operations that Vector2, Vector3 and Vector4 share, written once for any of them.

#include <cmath>

#include "engine/math/mathf.h"

namespace engine::detail {

template <typename V>
V NormalizedOrZero(const V& v) {
  const float length = v.magnitude();
  return length > Mathf::kNormalizeMinLength ? v / length : V{};
}

template <typename V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
  const V delta = target - current;
  const float sqrLength = delta.sqrMagnitude();
  // Exactly at the target, or close enough to reach it this step.
  if (sqrLength == 0.0f || (maxDistanceDelta >= 0.0f && sqrLength <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqrLength) * maxDistanceDelta;
}

template <typename V>
float AngleDegrees(const V& from, const V& to) {
  // Both lengths at once: one square root, and no division by a tiny length.
  const float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = Mathf::Clamp(V::Dot(from, to) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

template <typename V>
V ClampMagnitude(const V& v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  if (sqrLength <= maxLength * maxLength) return v;
  return v / std::sqrt(sqrLength) * maxLength;
}

}  // namespace engine::detail
