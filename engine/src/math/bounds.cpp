// Bounds: containment, overlap and the ray test (slab method).

#include <cmath>
#include <utility>

#include "engine/math/bounds.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
         point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max();
  const Vector3 otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
         hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
  return Vector3::Min(Vector3::Max(point, min()), max());
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  if (ray.direction == Vector3::zero) return false;
  const Vector3 lo = min();
  const Vector3 hi = max();
  // The ray's parameter range [enter, exit] inside each pair of parallel faces, narrowed axis by
  // axis. An axis the ray runs parallel to is tested by position alone, so no infinities arise.
  float enter = 0.0f;
  float exit = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = ray.origin[axis];
    const float direction = ray.direction[axis];
    if (std::fabs(direction) < 1e-12f) {
      if (origin < lo[axis] || origin > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - origin) / direction;
    float t1 = (hi[axis] - origin) / direction;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::fmax(enter, t0);
    exit = std::fmin(exit, t1);
    if (enter > exit) return false;
  }
  distance = enter;
  return true;
}

void RegisterBounds() {
  ClassBuilder<Bounds>("Bounds", ClassKind::Value)
      .Constructor<>()
      .Constructor<Vector3, Vector3>()
      .Field("center", &Bounds::center)
      .Field("extents", &Bounds::extents)
      .Property("size", [](const Bounds& b) { return b.size(); }, [](Bounds& b, const Vector3& s) { b.SetSize(s); })
      .Property("min", [](const Bounds& b) { return b.min(); })
      .Property("max", [](const Bounds& b) { return b.max(); })
      .Method("Contains", &Bounds::Contains)
      .Operator(Operator::Eq, [](const Bounds& a, const Bounds& c) { return a == c; });
}

}  // namespace engine
