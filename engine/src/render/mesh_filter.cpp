#include "engine/render/mesh_filter.h"

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

void RegisterMeshFilter() {
  // The stand-in shares one mesh between both names: nothing here copies a mesh on access.
  ClassBuilder<MeshFilter>("MeshFilter")
      .Base<Component>()
      .Property("mesh", &MeshFilter::GetMesh, &MeshFilter::SetMesh)
      .Property("sharedMesh", &MeshFilter::GetMesh, &MeshFilter::SetMesh);
}

}  // namespace engine
