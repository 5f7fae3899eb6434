// A scene group of trees (tree_renderer.h).

#include "view/render/tree_renderer.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "view/render/billboard_camera.h"

namespace Vantor::View {

// Without isAutoCreate nothing is built until Create is called from elsewhere. A camera already
// assigned takes precedence over the current billboard camera.
void TreeRenderer::Start() {
  if (!isAutoCreate) return;
  if (!rcamera) rcamera = BillboardCamera::CurrentCamera();
  Create();
}

// Starts over on each call: the old trees go back to the pool and the old mesh is destroyed before
// new ones are made.
void TreeRenderer::Create() {
  ReturnTrees();
  engine::AssetStore::Instance().Destroy(mesh.Get());
  engine::Mesh* m = engine::Mesh::Create("TreeRenderer " + GetSceneObject()->GetName());
  m->MarkDynamic();
  mesh = m;
  if (engine::MeshFilter* filter = mf.Get()) filter->SetMesh(m);
  const engine::Camera* camera = rcamera.Get();
  for (std::size_t i = 0; i < childrenPos.size(); ++i) {
    std::string error;
    std::shared_ptr<TreeMeshPrefab> shape = TreeShape(prefabs, childrenIndex, i, error);
    // A bad index or shape costs only its own tree; the others are still built.
    if (!shape) {
      engine::Log::Error("TreeRenderer " + GetSceneObject()->GetName() + ": " + error + "; left out");
      continue;
    }
    std::shared_ptr<TreeSprite> tree = TreeSprite::Get();
    tree->position = childrenPos[i];
    tree->scale = engine::Vector3(scale, scale, scale);
    tree->prefab = std::move(shape);
    if (camera) tree->quaternion = camera->GetTransform()->GetRotation();
    sprites.push_back(std::move(tree));
  }
  // Sized by the trees that were kept, not by childrenPos: 3 trees need 12 corners and 18 indices.
  // ResetMeshInfo writes into these buffers in place, so they must be sized before it runs and
  // whenever the number of trees changes.
  vertices.assign(sprites.size() * 4, engine::Vector3());
  uvs.assign(sprites.size() * 4, engine::Vector2());
  triangles.assign(sprites.size() * 6, 0);
  ResetMeshInfo();
  m->RecalculateBounds();
}

// Larger depth comes first, so far trees are drawn before the near ones that overlap them. The
// comparison must stay strict, as the sort requires.
bool TreeRenderer::SortFunc(const std::shared_ptr<TreeSprite>& a, const std::shared_ptr<TreeSprite>& b) {
  return a->sortZ > b->sortZ;
}

void TreeRenderer::ResetMeshInfo() {
  const engine::Camera* camera = rcamera.Get();
  const engine::Transform* self = GetTransform();
  for (const auto& tree : sprites) {
    if (camera) {
      const engine::Transform* eye = camera->GetTransform();
      if (faceToCamera) tree->quaternion = eye->GetRotation();
      // The position goes from the group's space to world space and then to the camera's, where z
      // is the depth along the view.
      if (isSort) tree->sortZ = eye->InverseTransformPoint(self->TransformPoint(tree->position)).z;
    }
    tree->Update();
  }
  // A stable sort keeps trees of equal depth in their previous order, so they do not swap places
  // from one frame to the next.
  if (isSort) std::stable_sort(sprites.begin(), sprites.end(), SortFunc);
  for (std::size_t k = 0; k < sprites.size(); ++k) {
    const TreeSprite& tree = *sprites[k];
    const int b = static_cast<int>(k * 4);
    std::copy(tree.vertices.begin(), tree.vertices.end(), vertices.begin() + b);
    std::copy_n(tree.prefab->uvs.begin(), 4, uvs.begin() + b);
    // A shape's indices run from 0 to 3 and are shifted to the tree's own corners: for k = 2 the
    // base is 8, so index 3 becomes 11.
    for (std::size_t j = 0; j < 6; ++j) triangles[k * 6 + j] = b + tree.prefab->triangles[j];
  }
  if (engine::Mesh* m = mesh.Get()) {
    m->SetVertices(vertices);
    m->SetTriangles(std::span<const int>(triangles));
    m->SetUV(uvs);
  }
}

void TreeRenderer::Update() {
  // Only a group that faces the camera is rebuilt each frame, and its depth order is refreshed
  // along with it. Other groups keep the mesh that Create made.
  if (mesh && faceToCamera) ResetMeshInfo();
}

void TreeRenderer::ReturnTrees() {
  // Moving leaves null pointers in the list, so it is cleared right after.
  for (auto& tree : sprites) TreeSprite::Push(std::move(tree));
  sprites.clear();
}

void TreeRenderer::OnDestroy() {
  ReturnTrees();
  engine::AssetStore::Instance().Destroy(mesh.Get());
}

void RegisterTreeRenderer() {
  using T = TreeRenderer;
  engine::ClassBuilder<T>("TreeRenderer")
      .Base<engine::Component>()
      .ContentField("prefabs", &T::prefabs)
      .ContentField("childrenPos", &T::childrenPos)
      .ContentField("childrenIndex", &T::childrenIndex)
      .ContentField("mf", &T::mf)
      .ContentField("mr", &T::mr)
      .ContentField("rcamera", &T::rcamera)
      .ContentField("faceToCamera", &T::faceToCamera)
      .ContentField("isSort", &T::isSort)
      .ContentField("isAutoCreate", &T::isAutoCreate)
      .ContentField("scale", &T::scale);
}

}  // namespace Vantor::View
