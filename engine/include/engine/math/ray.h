#pragma once
// Ray: an origin and a unit direction (the constructor normalises; a (nearly) zero direction stays
// zero, and such a ray hits nothing).

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;

  constexpr Ray() = default;
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  // origin + direction * distance.
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
