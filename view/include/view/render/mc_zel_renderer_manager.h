#pragma once
// MCZelRendererManager: the main city's holder of its DynamicZelRenderer. When created it takes the
// camera of its root object unless `zelCamera` is set, becomes `Instance()` and hands the camera to
// its dynamic renderer. The slot is weak: it reads as null once the manager is destroyed, and the
// next manager created replaces it.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "view/render/dynamic_zel_renderer.h"

namespace Vantor::View {

class MCZelRendererManager : public engine::Component {
 public:
  static MCZelRendererManager* Instance();

  engine::Ref<engine::Camera> zelCamera;
  engine::Ref<DynamicZelRenderer> dynamicZelRenderer;

 protected:
  void Awake() override;
};

}  // namespace Vantor::View
