#pragma once
// World points to the screen pixels of one camera's view, with the clip w the rasteriser interpolates
// by (render/rasterizer.h). Made once per camera and picture.

#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/render/camera.h"
#include "engine/render/rasterizer.h"

namespace engine {

class CameraProjection {
 public:
  explicit CameraProjection(const Camera& camera)
      : worldToClip_(camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix()), pixels_(camera.GetPixelRect()) {}

  // Sets x, y and w of `out`; a point nearer than the near plane (behind the camera included) gets
  // w <= 0, so the rasteriser drops its triangles: an orthographic w alone would keep them.
  void Place(const Vector3& world, RasterVertex& out) const {
    const Vector4 clip = worldToClip_ * Vector4(world, 1.0f);
    out.w = clip.z < -clip.w ? -1.0f : clip.w;
    if (out.w > 0) {
      out.x = pixels_.x + (clip.x / clip.w + 1.0f) * 0.5f * pixels_.width;
      out.y = pixels_.y + (clip.y / clip.w + 1.0f) * 0.5f * pixels_.height;
    }
  }

 private:
  Matrix4x4 worldToClip_;
  Rect pixels_;
};

}  // namespace engine
