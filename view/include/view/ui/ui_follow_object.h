#pragma once
// UIFollowObject: keeps a UI element on a world object as the scene camera (BillboardCamera's current
// camera, read every frame) sees it. By the root canvas's render mode, remembered at Start:
//   camera canvas (with its camera): the scene camera's viewport point, shown by the canvas camera;
//   world canvas: the target's position itself;
//   overlay (or a camera canvas without a camera): the scene camera's screen point (pixels).
// `x`, `y`, `z` pick the axes taken; `isInScreen` keeps the element on the screen (not on a world
// canvas); `isWithScale` scales by the camera's distance to the ground plane (a ray that never meets
// it leaves the scale as it is). A target inactive in the hierarchy switches this object off (it is
// not switched on again here). Scripts see every field and `target`.
// Per frame: no allocation.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Vantor::View {

class UIFollowObject final : public engine::Component {
 public:
  engine::Ref<engine::Camera> followCamera;
  engine::Vector3 offset{0.0f, 0.0f, 0.0f};
  bool x = true;
  bool y = true;
  bool z = false;
  bool isInScreen = false;
  bool isWithScale = false;
  float defaultScaleDistance = 1.0f;
  float scaleDelta = 1.0f;

  engine::Transform* GetTarget() const { return target_.Get(); }
  // Once started, places the element at once.
  void SetTarget(engine::Transform* target);

  // The per-frame step.
  void Follow();

 protected:
  void Start() override;
  void Update() override { Follow(); }

 private:
  engine::Ref<engine::Transform> target_;
  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Camera> canvasCamera_;
  engine::Canvas::RenderMode mode_ = engine::Canvas::RenderMode::ScreenSpaceOverlay;
  bool started_ = false;
};

}  // namespace Vantor::View
