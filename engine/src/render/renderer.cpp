/*
 * Manages a renderer's material and its place in the RenderSystem. Asking for the material swaps
 * the shared one for a private copy, which the renderer owns and destroys when a different
 * material is set or the renderer itself is destroyed. Enabling and disabling add it to and take
 * it from the list that the frame record is made from.
 */
#include "engine/render/renderer.h"

#include <memory>

#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "core/exported_classes.h"
#include "render/render_system.h"

namespace engine {

void Renderer::SetSharedMaterial(Material* material) {
  if (material == sharedMaterial_.Get()) return;
  sharedMaterial_ = Ref<Material>(material);
  // The private copy is of no use once another material takes its place, so it is destroyed here.
  if (instance_ && instance_ != sharedMaterial_) DropInstance();
}

Material* Renderer::GetMaterial() {
  // After the first call both references name the copy, so later calls return it instead of
  // copying again.
  if (instance_ && instance_ == sharedMaterial_) return instance_.Get();
  Material* shared = sharedMaterial_.Get();
  if (!shared) return nullptr;
  // A material named "Wood" yields a copy named "Wood (Instance)".
  Material* copy = Material::CreateCopy(*shared, shared->GetName() + " (Instance)");
  DropInstance();
  instance_ = Ref<Material>(copy);
  sharedMaterial_ = instance_;
  return copy;
}

void Renderer::DropInstance() {
  if (Material* old = instance_.Get()) AssetStore::Instance().Destroy(old);
  instance_ = Ref<Material>();
}

// The cast holds because MarkStaticBatch accepts only a SceneObject.
SceneObject* Renderer::StaticBatchRoot() const { return static_cast<SceneObject*>(staticBatchRoot_.Get()); }

void Renderer::MarkStaticBatch(SceneObject* root) { staticBatchRoot_ = Ref<Object>(root); }

void Renderer::OnEnable() { RenderSystem::Of(*this).AddRenderer(*this); }

void Renderer::OnDisable() { RenderSystem::Of(*this).RemoveRenderer(*this); }

void Renderer::OnDestroy() { DropInstance(); }

// The filter is looked up on each call, so a changed mesh is picked up by the next record. Null
// keeps the renderer out of it.
const Mesh* MeshRenderer::RecordedMesh() const {
  const MeshFilter* filter = GetSceneObject()->GetComponent<MeshFilter>();
  return filter ? filter->GetMesh() : nullptr;
}

void RegisterRenderer() {
  ClassBuilder<Renderer>("Renderer")
      .Base<Component>()
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("lightmapIndex", &Renderer::lightmapIndex)
      .Property("sharedMaterial", &Renderer::GetSharedMaterial, &Renderer::SetSharedMaterial)
      .Property("material", [](Renderer& r) { return r.GetMaterial(); }, &Renderer::SetMaterial)
      .Property("isPartOfStaticBatch", &Renderer::IsPartOfStaticBatch)
      .Method("SetPropertyBlock", [](Renderer& r, const MaterialPropertyBlock& block) { r.SetPropertyBlock(block); })
      .Method("GetPropertyBlock", [](const Renderer& r, MaterialPropertyBlock& out) { r.GetPropertyBlock(out); });
}

void RegisterMeshRenderer() { ClassBuilder<MeshRenderer>("MeshRenderer").Base<Renderer>(); }

}  // namespace engine
