/*
 * Copies a camera's Euler angles to this object on each Update, so it ends up parallel to the
 * view, whatever its position. The camera is the assigned one, the current one if none was set, or
 * the main one when forceMainCamera is on.
 */
#include "view/render/face_to_camera.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"

// Turns the object at once, without waiting for Update. Null clears the camera and keeps the
// rotation.
void FaceToCamera::SetCamera(engine::Camera* camera) {
  toCamera = engine::Ref<engine::Camera>(camera);
  if (camera) GetTransform()->SetEulerAngles(camera->GetTransform()->GetEulerAngles());
}

void FaceToCamera::OnEnable() {
  if (!toCamera) toCamera = engine::Ref<engine::Camera>(engine::Camera::Current());
  if (forceMainCamera) toCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
}

void FaceToCamera::Update() {
  if (forceMainCamera) {
    engine::Camera* main = engine::Camera::Main();
    // Follows a change of main camera while enabled; if there is none, the rotation stays.
    if (main != toCamera.Get()) toCamera = engine::Ref<engine::Camera>(main);
  }
  if (const engine::Camera* camera = toCamera.Get())
    GetTransform()->SetEulerAngles(camera->GetTransform()->GetEulerAngles());
}

void RegisterFaceToCamera() {
  engine::ClassBuilder<FaceToCamera>("FaceToCamera")
      .Base<engine::Component>()
      .Property("toCamera", [](const FaceToCamera& f) { return f.toCamera.Get(); },
                [](FaceToCamera& f, engine::Camera* c) { f.toCamera = engine::Ref<engine::Camera>(c); })
      .Field("forceMainCamera", &FaceToCamera::forceMainCamera)
      .Method("SetCamera", &FaceToCamera::SetCamera)
      .Method("OnEnable", &FaceToCamera::OnEnable)
      .Method("OnDisable", &FaceToCamera::OnDisable);
}
