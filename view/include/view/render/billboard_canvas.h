#pragma once
// BillboardCanvas: keeps its object parallel to the screen: each tick of the tick service it takes the
// orientation of the current billboard camera (BillboardCamera::CurrentCamera): forward along the
// camera's forward, up along the camera's up. Ticks while enabled; nothing without a current camera.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "foundation/time/tick_manager.h"

class BillboardCanvas final : public engine::Component, public ITick {
 public:
  void Tick() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Transform> _transform;
};
