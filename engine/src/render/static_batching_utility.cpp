#include "engine/render/static_batching_utility.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "core/exported_classes.h"

namespace engine {

int StaticBatchingUtility::Combine(SceneObject* root) {
  if (!root) return 0;
  int marked = 0;
  // Inactive objects are not batched, as the engine's own batching leaves them out.
  for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->RecordedMesh()) continue;
    renderer->MarkStaticBatch(root);
    ++marked;
  }
  return marked;
}

void RegisterStaticBatchingUtility() {
  ClassBuilder<StaticBatchingUtility>("StaticBatchingUtility").Static("Combine", &StaticBatchingUtility::Combine);
}

}  // namespace engine
