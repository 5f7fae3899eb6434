#pragma once
// Plane: the points p with Dot(normal, p) + distance == 0; normal is a unit vector. The positive
// side is the one the normal points to.

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr Plane() = default;
  // inNormal is normalised.
  Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  // The plane through point with the given normal (normalised).
  Plane(const Vector3& inNormal, const Vector3& point);
  // The plane through three points; the normal follows (b - a) x (c - a). Collinear points give a
  // zero normal (a degenerate plane that every ray misses).
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);

  void SetNormalAndPosition(const Vector3& inNormal, const Vector3& point) { *this = Plane(inNormal, point); }
  Plane flipped() const { return Plane(-normal, -distance); }

  // Signed distance: positive on the side the normal points to.
  float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
  // True when point lies strictly on the positive side.
  bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
  Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }

  // Where the ray's line meets the plane: enter = distance along the ray. Returns true only when
  // the crossing lies ahead of the origin (enter > 0). When the ray runs parallel to the plane,
  // returns false with enter = 0; when the crossing lies behind, returns false with enter < 0.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
