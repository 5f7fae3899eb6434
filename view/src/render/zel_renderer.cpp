// The Zel batch renderer (zel_renderer.h): its sprite list, shadow child and per-frame rebuild.

#include "view/render/zel_renderer.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/content/asset_store.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "view/render/shader_name_id_cache.h"
#include "view/render/zel_shadow_sprite.h"
#include "view/render/zel_sprite.h"

namespace Vantor::View {

void ZelRenderer::Init(bool isShadow) {
  if (isInit) return;
  isInit = true;
  // Sprites added before Init stay (the list exists from construction): dropping them would lose them.
  const std::string n = std::to_string(atlas.size());
  PrepareDrawing(!shaderName.empty() ? shaderName : (isShadow ? "Zel/ZelAtlasAS" + n : "Zel/ZelAtlas" + n));
  for (const auto& a : atlas) {
    if (a) a->Init();
  }
  BindAtlasTextures();
  if (isCreateShadowRenderer) {
    engine::SceneObject* self = GetSceneObject();
    engine::SceneObject* child = self->GetWorld().CreateObject("Shadow");
    child->GetTransform()->SetParent(GetTransform(), false);
    child->GetTransform()->SetLocalPosition(engine::Vector3::zero);
    child->GetTransform()->SetLocalRotation(engine::Quaternion::identity);
    child->GetTransform()->SetLocalScale(engine::Vector3::one);
    child->SetLayer(self->GetLayer());
    auto* shadowRenderer = child->AddComponent<ZelRenderer>();
    shadowRenderer->renderCamera = renderCamera;
    shadowRenderer->isBillboard = isBillboard;
    shadowRenderer->isSort = false;
    shadowRenderer->isCreateShadowRenderer = false;
    shadowRenderer->atlas = shadowAtlas;
    shadowRenderer->bounds = bounds;
    shadowRenderer->sortOrder = sortOrder - 1;
    shadowRenerer = shadowRenderer;
    shadowRenderer->Init(true);
  }
}

void ZelRenderer::AddChild(const std::shared_ptr<ZelSprite>& child, int index) {
  if (!child) throw std::invalid_argument("ZelRenderer.AddChild: no sprite");
  if (!atlas.empty()) {
    if (index < 0 || static_cast<std::size_t>(index) >= atlas.size()) {
      throw std::out_of_range("ZelRenderer.AddChild: atlas index " + std::to_string(index) + " outside the renderer's " +
                              std::to_string(atlas.size()) + " atlases");
    }
    child->atlas = atlas[static_cast<std::size_t>(index)];
  }
  child->parentRenderer = this;
  if (isSort) child->sortTransform = renderCamera ? renderCamera->GetTransform() : nullptr;
  children.push_back(child);
  // The same list a rebuild gives, one sprite longer: appending keeps adding n sprites linear.
  const int b = static_cast<int>(children.size() - 1) * 4;
  triangles.insert(triangles.end(), {b + 2, b, b + 1, b + 2, b + 3, b});
  ++membership_;
  if (isCreateShadowRenderer) {
    if (ZelRenderer* shadowRenderer = ShadowRenderer()) {
      shadowRenderer->renderCamera = renderCamera;
      auto shadowSprite = ZelShadowSprite::Create(child, shadowScale);
      shadowSprite->sortTransform = renderCamera ? renderCamera->GetTransform() : nullptr;
      shadowRenderer->AddChild(shadowSprite, index);
    }
  }
}

void ZelRenderer::AddChild(const std::vector<std::shared_ptr<ZelSprite>>& child, int index) {
  for (const auto& c : child) AddChild(c, index);
}

bool ZelRenderer::RemoveChild(const std::shared_ptr<ZelSprite>& child) {
  auto it = std::find(children.begin(), children.end(), child);
  const bool found = it != children.end();
  if (found) {
    if (walking_) leftDuringWalk_.push_back(*it);
    children.erase(it);
    ++membership_;
  }
  if (isCreateShadowRenderer && child) {
    if (ZelRenderer* shadowRenderer = ShadowRenderer()) shadowRenderer->RemoveChild(std::static_pointer_cast<ZelSprite>(child->shadow));
  }
  RebuildTriangles();
  return found;
}

bool ZelRenderer::RemoveChild(const std::vector<std::shared_ptr<ZelSprite>>& child) {
  bool any = false;
  for (const auto& c : child) any = RemoveChild(c) || any;
  return any;
}

void ZelRenderer::Clear() {
  if (walking_) leftDuringWalk_.insert(leftDuringWalk_.end(), children.begin(), children.end());
  children.clear();
  ++membership_;
  if (ZelRenderer* shadowRenderer = ShadowRenderer()) shadowRenderer->Clear();
  RebuildTriangles();
}

void ZelRenderer::RebuildTriangles() {
  triangles.clear();
  for (int b = 0, n = static_cast<int>(children.size()) * 4; b < n; b += 4) {
    triangles.insert(triangles.end(), {b + 2, b, b + 1, b + 2, b + 3, b});
  }
}

inline void ZelRenderer::CopyQuad(const ZelSprite& sprite, std::size_t k) {
  const std::size_t b = k * 4;
  for (std::size_t c = 0; c < 4; ++c) {
    vertices[b + c] = sprite.vertices[c];
    uvs[b + c] = sprite.uv[c];
    colors[b + c] = sprite.colors[c];
  }
}

void ZelRenderer::Update() {
  if (!isInit) return;
  const engine::Camera* camera = renderCamera.Get();
  const engine::Quaternion facing = isBillboard && camera ? camera->GetTransform()->GetRotation() : engine::Quaternion::identity;
  // By index, count read afresh: a sprite's update may add or remove sprites. A sprite removed during
  // the walk is kept alive until it ends, so the one being updated never dies under its own call.
  // Each quad is copied right after its update while the list is unchanged (one pass over the
  // sprites); a change during the walk makes the copy start again after it.
  const std::uint64_t before = membership_;
  frameDelta_ = GetSceneObject()->GetWorld().GetTime().DeltaTime();
  ResizeScratch();
  walking_ = true;
  for (std::size_t i = 0; i < children.size(); ++i) {
    ZelSprite* sprite = children[i].get();
    if (isBillboard && camera) sprite->cameraQuaternion = facing;
    sprite->Update();
    if (membership_ == before) CopyQuad(*sprite, i);
  }
  walking_ = false;
  leftDuringWalk_.clear();
  if (membership_ != before) {
    ResizeScratch();
    for (std::size_t i = 0; i < children.size(); ++i) CopyQuad(*children[i], i);
  }
  WriteMesh();
}

double ZelRenderer::WorldDelta() const { return GetSceneObject()->GetWorld().GetTime().DeltaTime(); }

void ZelRenderer::ResizeScratch() {
  // Sized, not cleared and refilled: the buffers keep their capacity, so a steady batch allocates
  // nothing.
  const std::size_t n = children.size() * 4;
  vertices.resize(n);
  uvs.resize(n);
  colors.resize(n);
}

void ZelRenderer::WriteMesh() {
  engine::Mesh* m = mesh.Get();
  if (!m) return;
  // The mesh ends each frame holding exactly the lists; the index list (checked by the mesh, vertex by
  // vertex) is handed over again only when membership changed since the last hand-over. A steady batch
  // trades buffers with the mesh rather than copying them: every quad is written again next frame.
  if (membership_ != meshMembership_ || m->VertexCount() != vertices.size() || m->UV().size() != uvs.size() ||
      m->Colors().size() != colors.size()) {
    m->Clear();
    m->SetVertices(vertices);
    m->SetUV(uvs);
    m->SetColors(colors);
    m->SetTriangles(std::span<const int>(triangles));
    meshMembership_ = membership_;
  } else {
    m->SwapVertices(vertices);
    m->SwapUV(uvs);
    m->SwapColors(colors);
  }
}

void ZelRenderer::Awake() {
  engine::SceneObject* self = GetSceneObject();
  mf = self->GetComponent<engine::MeshFilter>();
  if (!mf) mf = self->AddComponent<engine::MeshFilter>();
  mr = self->GetComponent<engine::MeshRenderer>();
  if (!mr) mr = self->AddComponent<engine::MeshRenderer>();
}

void ZelRenderer::PrepareDrawing(const std::string& shader) {
  engine::Mesh* m = engine::Mesh::Create("ZelRenderer " + GetSceneObject()->GetName());
  m->MarkDynamic();
  m->SetBounds(engine::Bounds(engine::Vector3::zero, bounds));  // fixed: nothing recomputed per frame
  mesh = m;
  if (engine::MeshFilter* filter = mf.Get()) filter->SetMesh(m);
  if (engine::MeshRenderer* renderer = mr.Get()) renderer->sortingOrder = sortOrder;
  mat = engine::AssetStore::Instance().Adopt(std::make_unique<engine::Material>(shader, shader));
  if (engine::MeshRenderer* renderer = mr.Get()) renderer->SetSharedMaterial(mat.Get());
}

void ZelRenderer::BindAtlasTextures() {
  engine::Material* material = mat.Get();
  if (!material) return;
  for (std::size_t i = 0; i < atlas.size(); ++i) {
    if (!atlas[i]) continue;
    const std::string n = std::to_string(i + 1);
    // The first atlas's ids are the cached ones; the rest are looked up here, once per Init.
    material->SetTexture(i == 0 ? ShaderNameIDCache::_Tex1 : engine::Shader::PropertyToID("_Tex" + n), atlas[i]->tex);
    material->EnableKeyword("_ALPHASPLIT");
    material->SetTexture(i == 0 ? ShaderNameIDCache::_AlphaTex1 : engine::Shader::PropertyToID("_AlphaTex" + n),
                         atlas[i]->alphaTex);
  }
}

void ZelRenderer::ReleaseDrawing() {
  auto& store = engine::AssetStore::Instance();
  store.Destroy(mat.Get());
  store.Destroy(mesh.Get());
}

void ZelRenderer::SetLutTexture() {
  if (engine::Material* material = mat.Get()) {
    material->EnableKeyword("_USELUT");
    material->SetTexture(ShaderNameIDCache::_Lut, lutTex);
  }
}

void ZelRenderer::ResetBounds(const engine::Bounds& meshBounds) {
  if (engine::Mesh* m = mesh.Get()) m->SetBounds(meshBounds);
}

void RegisterZelRenderer() {
  engine::ClassBuilder<ZelRenderer>("ZelRenderer").Base<engine::Component>();
}

}  // namespace Vantor::View
