// Rays from transforms and the ground rectangle a camera sees.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "foundation/math/t2m_math.h"
#include "../test_support.h"

namespace {

using foundation_test::FoundationWorld;
using foundation_test::TempWorld;

// Checks the camera and ray helpers on real transforms inside a temporary World, which is declared
// first in each test and owns the objects behind the raw pointers. Poses are set through the
// transform's own setters, and results are compared per component with a tolerance, since
// rotations leave small float errors.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(T2MMathTransform, RayFollowsTheTransform) {
  TempWorld world{FoundationWorld()};
  engine::Transform* t = world.World().CreateObject("eye")->GetTransform();
  t->SetPosition({1, 2, 3});
  t->SetEulerAngles({0, 90, 0});
  // The scale is there to show that it neither moves the ray's origin nor lengthens its direction.
  t->SetLocalScale({2, 2, 2});
  const engine::Ray ray = T2MMath::GetTransformRay(*t, {0, 0, 1});
  ExpectNear(ray.origin, {1, 2, 3});
  ExpectNear(ray.direction, t->TransformDirection({0, 0, 1}).normalized());
}

TEST(T2MMathTransform, CameraLookingDownSeesASquare) {
  TempWorld world{FoundationWorld()};
  engine::Transform* camera = world.World().CreateObject("camera")->GetTransform();
  camera->SetPosition({0, 10, 0});
  camera->SetEulerAngles({90, 0, 0});  // forward points down
  const engine::Rect rect = T2MMath::GetCameraToPlaneRect(*camera, 90.0f, 1.0f, 0.0f);
  // Half of 90 degrees has a tangent of 1, so from height 10 the view reaches 10 units each way.
  // The rectangle's x and y are its lowest corner, and its y runs along world z.
  EXPECT_NEAR(rect.x, -10.0f, 1e-3f);
  EXPECT_NEAR(rect.y, -10.0f, 1e-3f);
  EXPECT_NEAR(rect.width, 20.0f, 1e-3f);
  EXPECT_NEAR(rect.height, 20.0f, 1e-3f);
  // A wider aspect widens x only; a raised plane shrinks both.
  const engine::Rect wide = T2MMath::GetCameraToPlaneRect(*camera, 90.0f, 2.0f, 5.0f);
  // The plane at 5 leaves a height of 5: depth is 2 * 5 = 10, and aspect 2 doubles the width to
  // 20.
  EXPECT_NEAR(wide.width, 20.0f, 1e-3f);
  EXPECT_NEAR(wide.height, 10.0f, 1e-3f);
}

}  // namespace
