/*
 * Turns a canvas to the current billboard camera's orientation on each Tick, which runs between
 * OnEnable and OnDisable through TickManager. Awake must have stored the transform first, or Tick
 * does nothing.
 */
#include "view/render/billboard_canvas.h"

#include "engine/core/type_builder.h"
#include "engine/math/quaternion.h"
#include "view/render/billboard_camera.h"
#include "exported_classes.h"

void BillboardCanvas::Awake() { _transform = engine::Ref<engine::Transform>(GetTransform()); }

void BillboardCanvas::OnEnable() { TickManager::AddTick(this); }

void BillboardCanvas::OnDisable() { TickManager::RemoveTick(this); }

// Only the camera's rotation counts, not its position, so canvases at different places all end up
// parallel to each other.
void BillboardCanvas::Tick() {
  const engine::Camera* camera = BillboardCamera::CurrentCamera();
  engine::Transform* own = _transform.Get();
  if (!camera || !own) return;
  const engine::Transform* eye = camera->GetTransform();
  // Looking at (own position + the camera's forward) is looking along that forward.
  own->SetRotation(engine::Quaternion::LookRotation(eye->Forward(), eye->Up()));
}

void RegisterBillboardCanvas() {
  engine::ClassBuilder<BillboardCanvas>("BillboardCanvas").Base<engine::Component>().Method("Tick", &BillboardCanvas::Tick);
}
