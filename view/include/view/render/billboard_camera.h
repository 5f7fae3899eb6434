#pragma once
// BillboardCamera: the registry of the camera that billboards (and the world-to-UI followers) face.
//
// - CurrentCamera (static): the camera billboards face. Set by the first registration, by enabling a
//   rig, or by scripts; handed to the next usable listed camera (alive, its object active) when its rig
//   is disabled or destroyed, and kept when there is none.
// - cameras (static): every registered camera in registration order; made on first registration.
// - A rig's billboardCamera: set in the scene, else the first camera on its object or below it when it
//   is created. A rig without a camera registers nothing and changes nothing.
// Static slots are Refs, so a destroyed camera reads as null and nothing dangles.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

class BillboardCamera final : public engine::Component {
 public:
  engine::Ref<engine::Camera> billboardCamera;

  static engine::Camera* CurrentCamera();
  static void SetCurrentCamera(engine::Camera* camera);
  // Null until the first registration.
  static const std::vector<engine::Ref<engine::Camera>>* Cameras();

  static void AddCamera(engine::Camera* c);
  static void RemoveCamera(engine::Camera* c);
  static void LoseCamera(engine::Camera* camera);

  // Forgets the current camera and the list (a fresh process's state).
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
