// One atlas's environment batch (meb_inner_renderer.h).

#include "view/render/meb_inner_renderer.h"

#include <algorithm>
#include <span>

#include "engine/content/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/material_property_block.h"
#include "exported_classes.h"
#include "view/render/map_env_build_renderer.h"
#include "view/render/meb_manager.h"
#include "view/render/set_renderer_queue.h"
#include "view/render/shader_name_id_cache.h"
#include "view/ui/gui_material_data.h"
#include "view/ui/t_effect_utils.h"

namespace Vantor::View {

// Reuses a filter and renderer already on the object and adds only what is missing. Init and
// ChooseMaterial work through mf and mr and skip the matching step when either is null.
void MEBInnerRenderer::Awake() {
  engine::SceneObject* self = GetSceneObject();
  mf = self->GetComponent<engine::MeshFilter>();
  if (!mf) mf = self->AddComponent<engine::MeshFilter>();
  mr = self->GetComponent<engine::MeshRenderer>();
  if (!mr) mr = self->AddComponent<engine::MeshRenderer>();
}

// Expects key to be set already, since it goes into the names of the mesh and of the copied
// material; MEBManager::CreateOne sets it just before the call. The batch starts with no pieces
// and gets its geometry later, through Rebuild.
void MEBInnerRenderer::Init(Atlas* atlas) {
  if (!atlas) {
    engine::Log::Error("_MEBInnerRenderer.Init: no atlas");
    return;
  }
  children.clear();
  engine::Mesh* m = engine::Mesh::Create("_MEBInnerRenderer " + std::to_string(key));
  m->MarkDynamic();
  // A fixed box around the origin, not one measured from the pieces.
  m->SetBounds(engine::Bounds(engine::Vector3::zero, engine::Vector3(1280.0f, 100.0f, 1280.0f)));
  mesh = m;
  if (engine::MeshFilter* filter = mf.Get()) filter->SetMesh(m);
  ChooseMaterial(*atlas);
  engine::SceneObject* self = GetSceneObject();
  // The batch sits ten above the atlas's own order: a tmpOrder of 5 gives 15.
  SetRendererQueue::SetOrder(self, atlas->tmpOrder + 10);
  if (!atlas->LayerName.empty()) {
    const int layer = self->GetWorld().NameToLayer(atlas->LayerName);
    // A negative index means the world knows no such layer. The object then keeps the layer it has
    // and the rest of Init still runs.
    if (layer >= 0) {
      self->SetLayer(layer);
    } else {
      engine::Log::Error("_MEBInnerRenderer: atlas " + atlas->GetSceneObject()->GetName() + " names no known layer \"" +
                         atlas->LayerName + "\"");
    }
  }
  // The texture goes into a per-renderer block, so batches that share one material can still show
  // different atlases.
  engine::MaterialPropertyBlock block;
  block.SetTexture(ShaderNameIDCache::_MainTex, atlas->tex);
  if (engine::MeshRenderer* renderer = mr.Get()) renderer->SetPropertyBlock(block);
}

// Tries three sources in turn: the atlas's own material, one from TEffectUtils for the alpha
// texture, then a private copy of the default. Which one was used decides what OnDestroy has to
// give back.
void MEBInnerRenderer::ChooseMaterial(Atlas& atlas) {
  engine::MeshRenderer* renderer = mr.Get();
  if (!renderer) return;
  if (engine::Material* own = atlas.Mat.Get()) {
    // This writes to the atlas's material itself, so everything else drawn with it sees the
    // keyword and alpha texture too.
    own->EnableKeyword("_ALPHASPLIT");
    own->SetTexture(ShaderNameIDCache::_AlphaTex, atlas.alphaTex);
    renderer->SetSharedMaterial(own);
    return;
  }
  // Kept in matData because OnDestroy must pass the same entry to ClearMaterial.
  matData = TEffectUtils::GetGraphicMaterial(GetSceneObject(), atlas.alphaTex.Get(), nullptr, nullptr);
  if (matData && matData->mat) {
    matData->mat->EnableKeyword("_LIGHTMAP_COLOR");
    renderer->SetSharedMaterial(matData->mat.Get());
    return;
  }
  // Without an alpha texture the shared table offers nothing; the default material itself stays
  // untouched, so the keyword goes on a copy of our own.
  if (engine::Material* def = TEffectUtils::DefaultGraphicMaterial()) {
    ownMaterial_ = engine::Material::CreateCopy(*def, "_MEBInnerRenderer " + std::to_string(key));
    ownMaterial_->EnableKeyword("_LIGHTMAP_COLOR");
    renderer->SetSharedMaterial(ownMaterial_.Get());
  }
}

void MEBInnerRenderer::AddSprite(MapEnvBuildRenderer* piece) {
  if (!piece) return;
  children.emplace_back(piece);
  MembershipChanged();
}

// Takes out the first match only. A piece that is not in the batch changes nothing and causes no
// rebuild.
void MEBInnerRenderer::RemoveSprite(MapEnvBuildRenderer* piece) {
  const auto it = std::find(children.begin(), children.end(), engine::Ref<MapEnvBuildRenderer>(piece));
  if (it == children.end()) return;
  children.erase(it);
  MembershipChanged();
}

// Rewrites the index list for the current number of pieces, two triangles per piece, assuming each
// supplies exactly four vertices. The second piece has b = 4 and gets 5, 4, 6 and 7, 5, 6. The
// indices depend on the count alone, so sorting afterwards does not upset them.
void MEBInnerRenderer::MembershipChanged() {
  triangles.clear();
  for (std::uint32_t b = 0; b < children.size() * 4; b += 4) {
    triangles.insert(triangles.end(), {b + 1, b, b + 2, b + 3, b + 1, b + 2});
  }
  markRebuild = true;
  // Larger keys draw first. Only membership changes sort: moving pieces keep their place until then.
  std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
    // A dead piece sorts as if its key were 0. The sort is stable, so pieces with equal keys keep
    // their relative order.
    const float za = a ? a->sortZ : 0.0f;
    const float zb = b ? b->sortZ : 0.0f;
    return za > zb;
  });
}

// Reports whether anything went, so that Rebuild regenerates the index list only when the count
// has changed.
bool MEBInnerRenderer::DropDeadPieces() {
  // A piece leaves through its atlas; one whose atlas died before it did never left.
  const auto dead = std::remove_if(children.begin(), children.end(), [](const auto& p) { return !p; });
  if (dead == children.end()) return false;
  children.erase(dead, children.end());
  return true;
}

void MEBInnerRenderer::LateUpdate() {
  // The flag gathers any number of adds, removals and updates into a single rebuild.
  if (markRebuild) Rebuild();
}

void MEBInnerRenderer::Rebuild() {
  // Must come first: the loop below dereferences each piece unchecked, and the triangles must
  // match the number of pieces left.
  if (DropDeadPieces()) MembershipChanged();
  vertices.clear();
  uvs.clear();
  colors.clear();
  for (const auto& ref : children) {
    MapEnvBuildRenderer& piece = *ref;
    // Runs before the piece's arrays are copied, so the batch takes the values it leaves there.
    piece.UpdateInfo();
    vertices.insert(vertices.end(), piece.vertices.begin(), piece.vertices.end());
    uvs.insert(uvs.end(), piece.uv.begin(), piece.uv.end());
    colors.insert(colors.end(), piece.colors.begin(), piece.colors.end());
  }
  if (engine::Mesh* m = mesh.Get()) {
    // Emptied first so that a batch that shrank keeps no old triangles; the vertices then go in
    // before the indices that refer to them.
    m->Clear();
    m->SetVertices(vertices);
    m->SetUV(uvs);
    m->SetColors(colors);
    m->SetTriangles(std::span<const std::uint32_t>(triangles));
  }
  markRebuild = false;
}

void MEBInnerRenderer::OnDestroy() {
  MEBManager::Forget(key, this);
  // A material from the shared table is handed back through ClearMaterial, while the private copy
  // and the mesh belong to this batch and are destroyed below.
  if (matData) TEffectUtils::ClearMaterial(GetSceneObject(), matData);
  matData.reset();
  auto& store = engine::AssetStore::Instance();
  store.Destroy(ownMaterial_.Get());
  store.Destroy(mesh.Get());
}

void RegisterMEBInnerRenderer() {
  engine::ClassBuilder<MEBInnerRenderer>("_MEBInnerRenderer").Base<engine::Component>();
}

}  // namespace Vantor::View
