// Bounds: containment, overlap and the ray test (slab method).

#include <algorithm>
#include <optional>

#include "engine/math/bounds.h"
#include "engine/math/ray_box.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

// Tests a box whose sides follow the axes against points, other boxes and rays, working from the
// corners that min() and max() give. Containment and overlap compare axis by axis with inclusive
// limits, so touching counts. The ray test leaves the geometry to RayThroughBox and turns the
// returned span into a hit distance.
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
  // Max lifts each coordinate to the low corner, then Min lowers it to the high one; a point
  // inside is unchanged. For a box from 0 to 1, (2, 0.5, -3) becomes (1, 0.5, 0).
  return Vector3::Min(Vector3::Max(point, min()), max());
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // A zero direction describes no line. On this and the other false return, distance is left
  // untouched.
  if (ray.direction == Vector3::zero) return false;
  const std::optional<RayBoxSpan> span = RayThroughBox(ray.origin, ray.direction, min(), max());
  if (!span || span->exit < 0.0f) return false;  // missed, or the box lies behind the origin
  distance = std::max(span->enter, 0.0f);          // 0 from inside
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
