/*
 * Controls draw order in two ways. SetRendererQueue writes a sorting order to the renderers under
 * an object, at Awake or through the static SetOrder. SetRendererQueueSingleMesh holds shared
 * materials at a given render queue, checking on every Update while IsForece is set; with IsRoot
 * it covers the list gathered in Awake, otherwise a single renderer.
 */
#include "view/render/set_renderer_queue.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"

void SetRendererQueue::SetOrder(engine::SceneObject* o, int order) {
  if (!o) return;
  for (engine::Renderer* renderer : o->GetComponentsInChildren<engine::Renderer>(true)) renderer->sortingOrder = order;
}

void SetRendererQueue::Awake() {
  // -1 means the renderers keep the orders they have.
  if (sortingOrder != -1) SetOrder(GetSceneObject(), sortingOrder);
}

void SetRendererQueueSingleMesh::SetRendererQueue(engine::MeshRenderer* rRenderer) const {
  if (!rRenderer) return;
  engine::Material* shared = rRenderer->GetSharedMaterial();
  // Writes only on a difference, so the repeated checks cost little. The material is shared, so
  // other renderers that use it move to the new queue too.
  if (shared && shared->RenderQueue() != RenderQueue) shared->SetRenderQueue(RenderQueue);
}

void SetRendererQueueSingleMesh::Awake() {
  if (!IsRoot) return;
  // Replaces any list set beforehand. It is gathered once, so renderers added below this object
  // later are not covered.
  MeshRenderers.clear();
  for (engine::MeshRenderer* renderer : GetSceneObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    MeshRenderers.emplace_back(renderer);
}

void SetRendererQueueSingleMesh::Update() {
  if (!IsForece) return;
  if (IsRoot) {
    // A renderer that has died gives null here, which SetRendererQueue ignores.
    for (const engine::Ref<engine::MeshRenderer>& renderer : MeshRenderers) SetRendererQueue(renderer.Get());
  } else {
    SetRendererQueue(MeshRenderer.Get());
  }
}

void RegisterSetRendererQueue() {
  engine::ClassBuilder<SetRendererQueue>("SetRendererQueue")
      .Base<engine::Component>()
      .Field("sortingOrder", &SetRendererQueue::sortingOrder)
      .Static("SetOrder", &SetRendererQueue::SetOrder);
}

void RegisterSetRendererQueueSingleMesh() {
  using S = SetRendererQueueSingleMesh;
  engine::ClassBuilder<S>("SetRendererQueueSingleMesh")
      .Base<engine::Component>()
      .Field("RenderQueue", &S::RenderQueue)
      .Field("IsForece", &S::IsForece)
      .Field("IsRoot", &S::IsRoot)
      .Field("MeshRenderer", &S::MeshRenderer)
      .Field("MeshRenderers", &S::MeshRenderers);
}
