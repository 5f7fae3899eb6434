/*
 * Casts rays from a transform onto a horizontal plane and measures the ground area a camera
 * covers. GetCameraToPlaneRect sends one ray through each view corner and encloses the four hits.
 */
#include "foundation/math/t2m_math.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/core/transform.h"

float T2MMath::GetPlaneCrossDistance(const engine::Ray& ray, float planeHeight) {
  return -(ray.origin.y - planeHeight) / ray.direction.y;
}

engine::Vector3 T2MMath::GetPlaneCrossPoint(const engine::Ray& ray, float planeHeight) {
  return ray.GetPoint(GetPlaneCrossDistance(ray, planeHeight));
}

engine::Ray T2MMath::GetTransformRay(const engine::Transform& transform, const engine::Vector3& relativeDir) {
  return engine::Ray(transform.GetPosition(), transform.GetLocalToWorldMatrix().MultiplyVector(relativeDir));
}

engine::Rect T2MMath::GetCameraToPlaneRect(const engine::Transform& cameraTransform, float fieldOfViewDeg,
                                           float aspect, float planeHeight) {
  // Half the view height at distance 1: 90 degrees gives 1.
  const float h = std::tan(fieldOfViewDeg * engine::Mathf::Deg2Rad / 2.0f);
  const float w = h * aspect;
  const engine::Vector3 corners[] = {{w, h, 1.0f}, {-w, h, 1.0f}, {w, -h, 1.0f}, {-w, -h, 1.0f}};
  // The first hit replaces these zeros, which would otherwise pull the world origin into the
  // rectangle.
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  bool first = true;
  for (const engine::Vector3& corner : corners) {
    const engine::Vector3 p = GetPlaneCrossPoint(GetTransformRay(cameraTransform, corner.normalized()), planeHeight);
    minX = first ? p.x : std::min(minX, p.x);
    maxX = first ? p.x : std::max(maxX, p.x);
    minZ = first ? p.z : std::min(minZ, p.z);
    maxZ = first ? p.z : std::max(maxZ, p.z);
    first = false;
  }
  // The rectangle's y axis holds world z.
  return engine::Rect::MinMaxRect(minX, minZ, maxX, maxZ);
}
