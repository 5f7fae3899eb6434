#pragma once
// FaceToCamera: gives its object the world rotation (Euler angles) of a camera every frame.
// - toCamera: set in the scene or by SetCamera; when unset at enabling, the camera being recorded at that
//   moment (engine::Camera::Current), or with forceMainCamera the main camera.
// - forceMainCamera: each frame, switch to the main camera when it differs.
// Without a camera nothing turns. Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

class FaceToCamera final : public engine::Component {
 public:
  engine::Ref<engine::Camera> toCamera;
  bool forceMainCamera = false;

  // toCamera = camera, and the object takes its Euler angles at once (a null camera only clears it).
  void SetCamera(engine::Camera* camera);

  // Public so scripts can run the enable and disable steps themselves.
  void OnEnable() override;
  void OnDisable() override {}

 protected:
  void Update() override;
};
