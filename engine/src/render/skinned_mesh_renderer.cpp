/*
 * Exposes the skinned renderer to scripts as a Renderer with a sharedMesh that can be read and
 * set.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

void RegisterSkinnedMeshRenderer() {
  ClassBuilder<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .Base<Renderer>()
      .Property("sharedMesh", &SkinnedMeshRenderer::GetSharedMesh, &SkinnedMeshRenderer::SetSharedMesh);
}

}  // namespace engine
