#pragma once
// Bounds: an axis-aligned box given by its center and extents (half its size). Boxes are closed:
// points on a face are contained and boxes that touch intersect.

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // size is the full edge lengths (extents = size / 2).
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
  constexpr void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }

  // Grows the box to include point (or the other box).
  void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  void Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
  }
  // Grows the size by amount on every axis (extents by amount / 2).
  void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
  void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // The point of the box closest to point (point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  // True when the ray meets the box ahead of (or at) its origin. distance is the distance along
  // the ray to the entry point, 0 when the origin is inside the box; unchanged on a miss.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float unused = 0.0f;
    return IntersectRay(ray, unused);
  }

  // Approximate, like vectors.
  bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
  bool operator!=(const Bounds& o) const { return !(*this == o); }
};

}  // namespace engine
