#pragma once
// engine::Camera: a recorded camera: its projection, its viewport on the screen and the conversions
// between world, viewport and screen points.
//
// Model
// - The camera sits at its Transform's world position and looks along its forward (+z); scale is
//   ignored. Camera space looks down -z (OpenGL clip depth, math/matrix4x4.h).
// - Perspective: vertical field of view in degrees; orthographic: orthographicSize is half the view's
//   height in world units. aspect = pixelWidth / pixelHeight.
// - Viewport points are fractions of the camera's viewport, (0, 0) at its bottom left, (1, 1) at its
//   top right; screen points are pixels of the screen, origin at the bottom left. `rect` places the
//   viewport on the screen as fractions; the screen's size comes from the World's application facts.
//   The z of a viewport or screen point is the distance in world units from the camera along its
//   forward.
// - Rays start on the near plane; a perspective ray points away from the camera's position, an
//   orthographic one along its forward.
// - Current camera: set only while the frame record is made for it (Camera::Current).
// - Main camera: the first active and enabled camera, in the order they were enabled, whose object has
//   the tag "MainCamera".
//
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera final : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Cameras draw in ascending depth; UI hits on camera canvases sort by it too.
  float depth = 0.0f;
  // The viewport on the screen, as fractions.
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  // Layers drawn (bit i = layer i); recorded for renderers.
  int cullingMask = -1;

  // Pixels of the viewport on the screen.
  Rect GetPixelRect() const;
  int GetPixelWidth() const;
  int GetPixelHeight() const;
  float GetAspect() const;

  Matrix4x4 GetWorldToCameraMatrix() const;
  Matrix4x4 GetCameraToWorldMatrix() const;
  Matrix4x4 GetProjectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // In the current World (see the model above); null when none.
  static Camera* Main();
  // The camera whose view the current World is recording right now (render_record.h); null at every
  // other moment, so hooks that run in a frame's passes see null.
  static Camera* Current();
  // Every active and enabled camera of the current World, in the order they were enabled.
  static std::vector<Camera*> AllCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view's extent at one unit of distance (perspective) or in all (orthographic).
  Vector2 HalfExtent(float distance) const;
};

}  // namespace engine
