// Cameras: projections, the viewport on the screen, conversions both ways, rays, the main camera.

#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using engine::Rect;

// Adds nothing to UiTest but a suite name. The tests assume its screen of 1334 x 750 pixels.
class CameraTest : public UiTest {};

// Compares each component on its own and prints the whole vector on failure. For screen and
// viewport points z is the distance in front of the camera.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ": " << engine::ToString(actual);
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ": " << engine::ToString(actual);
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what << ": " << engine::ToString(actual);
}

TEST_F(CameraTest, PerspectiveMapsTheFrustumOntoTheScreenFromTheBottomLeft) {
  Camera* camera = MakeCamera({0, 0, 0});
  const float aspect = 1334.0f / 750.0f;
  // Half the height seen at distance 10 with a vertical field of view of 60 degrees: 10 * tan(30)
  // is about 5.77, and times the aspect it gives a half width of about 10.27.
  const float halfHeight = 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad);
  struct Case {
    const char* name;
    Vector3 world;
    Vector3 screen;
  };
  // The last case shows the perspective: at distance 20 the view is twice as high, so a point that
  // touches the top edge at distance 10 is just halfway up, at 375 + 187.5.
  const std::vector<Case> cases = {
      {"centre", {0, 0, 10}, {667, 375, 10}},
      {"top right corner", {halfHeight * aspect, halfHeight, 10}, {1334, 750, 10}},
      {"bottom left corner", {-halfHeight * aspect, -halfHeight, 10}, {0, 0, 10}},
      {"half way up, farther", {0, 2 * halfHeight * 0.5f, 20}, {667, 375 + 375 * 0.5f, 20}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, c.name, 2e-3f);
    // The way back needs the depth in z, because a pixel alone stands for a whole ray.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, c.name);
  }
  ExpectNear(camera->WorldToViewportPoint({0, halfHeight, 10}), {0.5f, 1.0f, 10}, "viewport top");
  EXPECT_NEAR(camera->GetAspect(), aspect, 1e-6f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeightWhereverTheCameraStands) {
  Camera* camera = MakeCamera({5, 5, -3});
  camera->orthographic = true;
  camera->orthographicSize = 5;
  const float halfWidth = 5.0f * 1334.0f / 750.0f;
  // Size 5 around y = 5 shows y from 0 to 10, so y = 10 is the top edge. Depth counts from the
  // camera: 7 - (-3) = 10.
  ExpectNear(camera->WorldToScreenPoint({5, 10, 7}), {667, 750, 10}, "top centre");
  ExpectNear(camera->WorldToScreenPoint({5 - halfWidth, 0, 0}), {0, 0, 3}, "bottom left");
  // Depth 4 from z = -3 lands on z = 1, and the right edge is half a width from the camera's x of
  // 5.
  ExpectNear(camera->ScreenToWorldPoint({1334, 375, 4}), {5 + halfWidth, 5, 1}, "right centre");
  // Orthographic rays are parallel: every one runs along the camera's forward.
  const engine::Ray ray = camera->ScreenPointToRay({100, 700, 0});
  ExpectNear(ray.direction, {0, 0, 1}, "direction");
  EXPECT_NEAR(ray.origin.z, -3 + camera->nearClipPlane, 1e-5f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndFollowTheCamerasTurn) {
  Camera* camera = MakeCamera({1, 2, 3});
  camera->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // looks along +x
  const engine::Ray centre = camera->ScreenPointToRay({667, 375, 0});
  // The near plane lies 0.3 in front of the camera, and forward is now +x, so the ray starts at 1
  // + 0.3.
  ExpectNear(centre.origin, {1.3f, 2, 3}, "origin");
  ExpectNear(centre.direction, {1, 0, 0}, "direction");
  ExpectNear(camera->WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10}, "ahead");
  // The right of the screen is the camera's right: -z here.
  EXPECT_GT(camera->WorldToScreenPoint({11, 2, 0}).x, 667.0f);
}

TEST_F(CameraTest, TheViewportRectPlacesTheCameraOnPartOfTheScreen) {
  Camera* camera = MakeCamera({0, 0, 0});
  camera->rect = Rect(0.5f, 0, 0.5f, 1);
  // The viewport rect is in fractions of the screen: 0.5 * 1334 = 667 for both the left edge and
  // the width.
  EXPECT_EQ(camera->GetPixelRect(), Rect(667, 0, 667, 750));
  EXPECT_EQ(camera->GetPixelWidth(), 667);
  EXPECT_NEAR(camera->GetAspect(), 667.0f / 750.0f, 1e-6f);
  // The middle of the right half is 667 + 667 / 2 = 1000.5.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {1000.5f, 375, 10}, "centre of the right half");
  // Viewport coordinates are relative to the camera's own rect, so its left edge at pixel 667 is
  // 0. The depth passes through unchanged.
  ExpectNear(camera->ScreenToViewportPoint({667, 750, 1}), {0, 1, 1}, "viewport corner");
  // The screen size comes from the application facts.
  World().Facts().screenWidth = 2000;
  // No frame runs in between: the pixel rect is worked out from the current screen size when
  // asked.
  EXPECT_EQ(camera->GetPixelRect(), Rect(1000, 0, 1000, 750));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* other = MakeCamera({0, 0, 0}, "other");
  Camera* first = MakeCamera({0, 0, 0}, "first");
  Camera* second = MakeCamera({0, 0, 0}, "second");
  first->GetSceneObject()->SetTag("MainCamera");
  second->GetSceneObject()->SetTag("MainCamera");
  // The untagged camera was made earlier but is passed over.
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  first->SetEnabled(true);  // enabled again: now after the second
  EXPECT_EQ(Camera::Main(), second);
  // The list is in order of enabling, not of creation: disabling took the first camera out and
  // enabling put it back at the end.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{other, second, first}));
  World().DestroyImmediate(second->GetSceneObject());
  EXPECT_EQ(Camera::Main(), first);
}

}  // namespace
}  // namespace ui_test
