#pragma once
// NullCameraManager: holds a scene camera (NullCamera) for the scripts; one per scene. The first manager
// created while none is registered becomes Instance; destroying the registered manager clears it (a
// second manager being destroyed leaves the first registered). Instance is a Ref: a destroyed manager
// reads as null. Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

class NullCameraManager final : public engine::Component {
 public:
  engine::Ref<engine::Camera> NullCamera;

  static NullCameraManager* Instance();
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
