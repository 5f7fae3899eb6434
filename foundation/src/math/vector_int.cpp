#include "foundation/math/vector_int.h"

#include <cmath>
#include <limits>

namespace vector_int_detail {

std::int32_t RoundHalfAway(float v) noexcept {
  if (std::isnan(v)) return 0;
  // In float, as the rule is written: 0.49999997f + 0.5f already rounds up to 1.
  const float shifted = v > 0 ? v + 0.5f : v - 0.5f;
  // Saturate: converting an out-of-range float to int is undefined behaviour.
  if (shifted >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (shifted <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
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
const std::array<Vector3i, 6> Vector3i::directions{Vector3i{-1, 0, 0}, Vector3i{1, 0, 0},  Vector3i{0, 0, -1},
                                                   Vector3i{0, 0, 1},  Vector3i{0, -1, 0}, Vector3i{0, 1, 0}};

std::string Vector2i::ToString() const {
  return "vector2i(" + std::to_string(x) + "_" + std::to_string(y) + ")";
}

std::string Vector3i::ToString() const {
  return "vector3i(" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z) + ")";
}

Vector3i Vector3i::Convert(const engine::Vector3& v) { return Convert(v.x, v.y, v.z); }

Vector3i Vector3i::Convert(float x, float y, float z) {
  return {vector_int_detail::RoundHalfAway(x), vector_int_detail::RoundHalfAway(y), vector_int_detail::RoundHalfAway(z)};
}
