// engine::Camera: projection and point conversions. View space is the camera's placement (position and
// rotation, no scale) with z flipped; the conversions go through view space directly rather than
// through an inverted projection, which keeps them exact for points at any depth.

#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/core/world_system.h"
#include "engine/math/mathf.h"
#include "core/exported_classes.h"
#include "render/render_system.h"

namespace engine {

namespace {

// The World's enabled cameras, in the order they were enabled.
class CameraList final : public WorldSystem {
 public:
  explicit CameraList(World&) {}
  const char* SystemName() const override { return "CameraList"; }

  // Entries are references that may have gone null, so the readers below test each one before use.
  // The order matters: Main returns the first match.
  std::vector<Ref<Camera>> enabled;
};

Vector2 ScreenSize(const Component& c) {
  const AppFacts& facts = c.GetSceneObject()->GetWorld().Facts();
  // Negative sizes are raised to 0, so the methods built on this have only zero to guard against
  // as a degenerate screen.
  return {static_cast<float>(std::max(facts.screenWidth, 0)), static_cast<float>(std::max(facts.screenHeight, 0))};
}

// View space looks along negative z, so a point 5 units ahead has view z -5. The flip is its own
// inverse.
const Matrix4x4 kFlipZ = Matrix4x4::Scale({1.0f, 1.0f, -1.0f});

}  // namespace

Rect Camera::GetPixelRect() const {
  const Vector2 screen = ScreenSize(*this);
  // The field rect is a fraction of the screen: (0.5, 0, 0.5, 1) on 800 by 600 gives x 400, y 0,
  // width 400 and height 600.
  return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

// Rounded to the nearest whole number, not cut off: half of an 801 pixel screen is 400.5 and gives
// 401.
int Camera::GetPixelWidth() const { return static_cast<int>(std::lround(GetPixelRect().width)); }
int Camera::GetPixelHeight() const { return static_cast<int>(std::lround(GetPixelRect().height)); }

float Camera::GetAspect() const {
  const Rect pixels = GetPixelRect();
  // A view without height falls back to 1, which avoids a division by zero and keeps the
  // projection finite.
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::GetCameraToWorldMatrix() const {
  const Transform* t = GetTransform();
  // The flip applies first, then rotation and position. Scale is fixed at one, so a scaled object
  // or parent does not stretch the view or its distances.
  return Matrix4x4::TRS(t->GetPosition(), t->GetRotation(), Vector3::one) * kFlipZ;
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const { return GetCameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::GetProjectionMatrix() const {
  const float aspect = GetAspect();
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
  // orthographicSize is half the view's height. With size 5 and aspect 2 the volume runs from -10
  // to 10 across and from -5 to 5 up.
  return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
}

Vector2 Camera::HalfExtent(float distance) const {
  const float aspect = GetAspect();
  // Parallel projection has the same extent at every depth, so distance is ignored.
  if (orthographic) return {orthographicSize * aspect, orthographicSize};
  // fieldOfView is the full vertical angle in degrees. At 90 degrees and distance 10 the half
  // height is 10, and with aspect 2 the half width is 20. A negative distance gives negative
  // extents.
  const float halfHeight = distance * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  return {halfHeight * aspect, halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = GetWorldToCameraMatrix().MultiplyPoint3x4(world);
  // The sign turns so that points ahead of the camera have a positive distance, which is returned
  // as z.
  const float distance = -view.z;
  // Perspective: the extent at the point's own depth; a point on the camera's plane has none.
  const Vector2 half = HalfExtent(orthographic ? 1.0f : distance);
  // View x 5 with a half width of 10 gives 0.5, and so 0.75 in the viewport. Behind a perspective
  // camera the extent is negative, so x and y come out mirrored; callers should look at the sign
  // of z first.
  const float x = half.x != 0.0f ? view.x / half.x : 0.0f;
  const float y = half.y != 0.0f ? view.y / half.y : 0.0f;
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, distance};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // Here z is the distance from the camera's plane, not a depth buffer value. In perspective a z
  // of 0 has no extent, so every x and y leads to the camera's own position.
  const Vector2 half = HalfExtent(viewport.z);
  const Vector3 view{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, -viewport.z};
  return GetCameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect pixels = GetPixelRect();
  // Viewport 0 to 1 spans the camera's own rectangle, not the whole screen. The distance in z goes
  // through untouched, so it survives the trip back.
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect pixels = GetPixelRect();
  // A rectangle without width has no position to give, so the result is 0 instead of an infinity
  // or NaN.
  const float x = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
  const float y = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
  return {x, y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // The ray begins on the near plane, so nothing between the camera and that plane can be hit. The
  // z of the argument is ignored.
  const Vector3 start = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays all run parallel to the camera's forward axis, whereas perspective rays fan
  // out from its position through start. The subtraction needs a near plane away from 0, since at
  // 0 both points coincide and no direction is left.
  const Vector3 direction = orthographic ? GetTransform()->Forward() : start - GetTransform()->GetPosition();
  return {start, direction};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() {
  // Appending puts a camera that is enabled again behind the others, which can change the one Main
  // picks.
  GetSceneObject()->GetWorld().System<CameraList>().enabled.emplace_back(this);
  // The frame record lists every camera, also one that sees no renderer yet.
  RenderSystem::Of(*this);
}

void Camera::OnDisable() {
  // The remaining cameras keep their order.
  std::erase(GetSceneObject()->GetWorld().System<CameraList>().enabled, Ref<Camera>(this));
}

Camera* Camera::Main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  // The tag is compared at each call, so retagging an object takes effect at once.
  for (const Ref<Camera>& camera : world->System<CameraList>().enabled)
    if (camera && camera->GetSceneObject()->CompareTag("MainCamera")) return camera.Get();
  return nullptr;
}

Camera* Camera::Current() {
  World* world = World::CurrentOrNull();
  // The answer comes from the RenderSystem and not from the list of enabled cameras.
  return world ? world->System<RenderSystem>().CurrentCamera() : nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  // The caller gets its own list, so enabling or disabling cameras while walking it does not
  // disturb the loop.
  std::vector<Camera*> cameras;
  if (World* world = World::CurrentOrNull())
    for (const Ref<Camera>& camera : world->System<CameraList>().enabled)
      if (camera) cameras.push_back(camera.Get());
  return cameras;
}

void RegisterCamera() {
  // The pixel and aspect properties have getters only, as they are derived from rect and the
  // screen. allCamerasCount builds the whole list to count it, which leaves null references out.
  ClassBuilder<Camera>("Camera")
      .Base<Component>()
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("rect", &Camera::rect)
      .Field("cullingMask", &Camera::cullingMask)
      .Property("pixelRect", &Camera::GetPixelRect)
      .Property("pixelWidth", &Camera::GetPixelWidth)
      .Property("pixelHeight", &Camera::GetPixelHeight)
      .Property("aspect", &Camera::GetAspect)
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
      .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
      .StaticProperty("main", &Camera::Main)
      .StaticProperty("current", &Camera::Current)
      .StaticProperty("allCameras", &Camera::AllCameras)
      .StaticProperty("allCamerasCount", [] { return static_cast<int>(Camera::AllCameras().size()); });
}

}  // namespace engine
