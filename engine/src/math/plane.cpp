// Plane: construction from points and the ray crossing.

#include <cmath>

#include "engine/math/plane.h"

namespace engine {

Plane::Plane(const Vector3& inNormal, const Vector3& point)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vector3::Dot(ray.direction, normal);
  const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
  // Parallel (or a degenerate ray or plane): no single crossing point.
  if (std::fabs(along) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  return enter > 0.0f;
}

}  // namespace engine
