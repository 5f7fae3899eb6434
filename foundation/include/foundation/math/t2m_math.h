#pragma once
// T2MMath: rays against horizontal planes, for cameras and ground picking (global namespace, static).
// A level ray (direction.y == 0) has no crossing: the distance is infinite or NaN, as the division
// gives it, and so is the point. Main thread only for the transform form.

#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

class T2MMath {
 public:
  T2MMath() = delete;

  // t with origin.y + t · direction.y = planeHeight: -(origin.y - planeHeight) / direction.y.
  static float GetPlaneCrossDistance(const engine::Ray& ray, float planeHeight);
  // origin + direction · t.
  static engine::Vector3 GetPlaneCrossPoint(const engine::Ray& ray, float planeHeight);
  // A ray from the transform's world position along relativeDir turned into world space by the
  // transform's local-to-world matrix.
  static engine::Ray GetTransformRay(const engine::Transform& transform, const engine::Vector3& relativeDir);
  // The ground rectangle (x and z) that a perspective camera sees on the plane: its four corner
  // directions (±w, ±h, 1) with h = tan(fieldOfView / 2) and w = h · aspect, normalised, cast from the
  // camera's transform onto the plane. The camera is given by its transform, vertical field of view
  // (degrees) and aspect ratio.
  static engine::Rect GetCameraToPlaneRect(const engine::Transform& cameraTransform, float fieldOfViewDeg,
                                           float aspect, float planeHeight);
};
