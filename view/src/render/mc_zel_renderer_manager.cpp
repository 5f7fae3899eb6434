// The main city's sprite renderer holder (mc_zel_renderer_manager.h).

#include "view/render/mc_zel_renderer_manager.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::View {
namespace {

// The holder is a function-local static, so it is built on first use, and Instance() reads null
// until Awake has filled it.
engine::Ref<MCZelRendererManager>& InstanceSlot() {
  static engine::Ref<MCZelRendererManager> slot;
  return slot;
}

}  // namespace

MCZelRendererManager* MCZelRendererManager::Instance() { return InstanceSlot().Get(); }

void MCZelRendererManager::Awake() {
  // A camera that is already set wins. Otherwise the one on the hierarchy's root object is taken,
  // which may be null.
  if (!zelCamera) zelCamera = GetTransform()->GetRoot()->GetSceneObject()->GetComponent<engine::Camera>();
  // Unconditional, so the last instance to wake is the one Instance() returns.
  InstanceSlot() = this;
  // Has to follow the camera fallback above, or the renderer would be handed the unresolved
  // camera.
  if (DynamicZelRenderer* dynamic = dynamicZelRenderer.Get()) dynamic->renderCamera = zelCamera;
}

void RegisterMCZelRendererManager() {
  engine::ClassBuilder<MCZelRendererManager>("MCZelRendererManager")
      .Base<engine::Component>()
      .Field("zelCamera", &MCZelRendererManager::zelCamera)
      .Field("dynamicZelRenderer", &MCZelRendererManager::dynamicZelRenderer);
}

}  // namespace Vantor::View
