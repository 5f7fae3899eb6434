/*
 * Holds a component's mesh and can replace it with a private copy, which the filter then destroys
 * itself. GetMeshInstance copies the current mesh on its first call, makes the copy current and
 * returns it from then on, so edits leave the shared mesh alone. Setting a different mesh destroys
 * the copy, and pointers to it must not be used after that.
 */
#include "engine/render/mesh_filter.h"

#include "engine/content/asset_store.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

void MeshFilter::SetMesh(Mesh* mesh) {
  if (mesh == mesh_.Get()) return;
  mesh_ = Ref<Mesh>(mesh);
  if (instance_ && instance_ != mesh_) DropInstance();
}

Mesh* MeshFilter::GetMeshInstance() {
  if (instance_ && instance_ == mesh_) return instance_.Get();
  Mesh* shared = mesh_.Get();
  if (!shared) return nullptr;
  Mesh* copy = Mesh::CreateCopy(*shared, shared->GetName() + " Instance");
  DropInstance();
  instance_ = Ref<Mesh>(copy);
  mesh_ = instance_;
  return copy;
}

void MeshFilter::DropInstance() {
  if (Mesh* old = instance_.Get()) AssetStore::Instance().Destroy(old);
  instance_ = Ref<Mesh>();
}

void RegisterMeshFilter() {
  // Scripts see one mesh under both names: nothing copies a mesh on a script's access.
  ClassBuilder<MeshFilter>("MeshFilter")
      .Base<Component>()
      .Property("mesh", &MeshFilter::GetMesh, &MeshFilter::SetMesh)
      .Property("sharedMesh", &MeshFilter::GetMesh, &MeshFilter::SetMesh);
}

}  // namespace engine
