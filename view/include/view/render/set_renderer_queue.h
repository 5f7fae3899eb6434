#pragma once
// The two order setters.
// - SetRendererQueue: sorting orders. SetOrder gives every renderer on an object and its descendants,
//   inactive ones included, one sorting order; the component does so for its own object when created,
//   unless its sortingOrder is -1.
// - SetRendererQueueSingleMesh: material render queues. With IsRoot it collects every mesh renderer on
//   its object and below (inactive included) when created (switching IsRoot on later finds none); with
//   IsForece it sets, every frame, the render queue of each one's shared material (or of MeshRenderer's,
//   without IsRoot) to RenderQueue where it differs. The shared material changes, so every renderer
//   sharing it follows.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace engine {
class SceneObject;
}

class SetRendererQueue final : public engine::Component {
 public:
  int sortingOrder = -1;

  // Nothing for a null object.
  static void SetOrder(engine::SceneObject* o, int order);

 protected:
  void Awake() override;
};

class SetRendererQueueSingleMesh final : public engine::Component {
 public:
  int RenderQueue = -1;
  bool IsForece = false;
  bool IsRoot = false;
  engine::Ref<engine::MeshRenderer> MeshRenderer;
  std::vector<engine::Ref<engine::MeshRenderer>> MeshRenderers;

  void SetRendererQueue(engine::MeshRenderer* rRenderer) const;

 protected:
  void Awake() override;
  void Update() override;
};
