// The trees of one world-map tile (world_map_tree_renderer.h).

#include "view/render/world_map_tree_renderer.h"

#include <span>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::View {

// Must run before ResetMesh, since it supplies the mesh and the camera. A null owner is accepted
// but leaves no material and no camera, and ResetMesh then refuses to build. The count only
// prepares room: ResetMesh adds records when more trees come.
void WorldMapTreeRenderer::Init(WorldMapTreeOwner* owner, engine::Transform* parent, int count) {
  root = owner;
  engine::AssetStore::Instance().Destroy(mesh.Get());  // a second Init starts over
  engine::Mesh* m = engine::Mesh::Create("WorldMapTreeRenderer " + GetSceneObject()->GetName());
  m->MarkDynamic();
  mesh = m;
  engine::SceneObject* self = GetSceneObject();
  mf = self->GetComponent<engine::MeshFilter>();
  if (!mf) mf = self->AddComponent<engine::MeshFilter>();
  mr = self->GetComponent<engine::MeshRenderer>();
  if (!mr) mr = self->AddComponent<engine::MeshRenderer>();
  GetTransform()->SetParent(parent, true);
  // Set after the parent, because a local position is relative to it.
  GetTransform()->SetLocalPosition(engine::Vector3::zero);
  mf->SetMesh(m);
  mr->SetSharedMaterial(owner ? owner->TreeMaterial() : nullptr);
  mr->sortingOrder = 9;
  rcamera = owner ? owner->TreeCamera() : nullptr;
  // A negative count becomes 0; converted to std::size_t as it is, it would turn into a huge size.
  length = count < 0 ? 0 : count;
  const auto n = static_cast<std::size_t>(length);
  vertices.reserve(4 * n);
  uvs.reserve(4 * n);
  triangles.reserve(6 * n);
  sprites.clear();
  for (std::size_t i = 0; i < n; ++i) sprites.push_back(std::make_shared<TreeSprite>());
}

// Fills the tile with a new set of trees, reusing the records from earlier calls and then
// rebuilding the mesh. It can be called again and again as the tile shows other parts of the map.
void WorldMapTreeRenderer::ResetMesh(const engine::Vector3& localPosition,
                                     const std::vector<std::shared_ptr<TreeMeshPrefab>>& prefabs,
                                     const std::vector<engine::Vector3>& childrenPos,
                                     const std::vector<std::uint8_t>& childrenIndex) {
  const engine::Camera* camera = rcamera.Get();
  // Checked before anything is touched, so a failed call leaves the tile's active state, position
  // and trees as they were.
  if (!camera) {
    engine::Log::Error("WorldMapTreeRenderer " + GetSceneObject()->GetName() + ": ResetMesh needs the world map's camera");
    return;
  }
  GetSceneObject()->SetActive(true);
  GetTransform()->SetLocalPosition(localPosition);
  const engine::Quaternion facing = camera->GetTransform()->GetRotation();
  // Trees in use stay the first entries: a tree left out takes no slot.
  std::size_t shown = 0;
  for (std::size_t i = 0; i < childrenPos.size(); ++i) {
    std::string error;
    std::shared_ptr<TreeMeshPrefab> shape = TreeShape(prefabs, childrenIndex, i, error);
    if (!shape) {
      engine::Log::Error("WorldMapTreeRenderer " + GetSceneObject()->GetName() + ": " + error + "; left out");
      continue;
    }
    if (shown == sprites.size()) sprites.push_back(std::make_shared<TreeSprite>());
    TreeSprite& tree = *sprites[shown++];
    tree.position = childrenPos[i];
    tree.scale = engine::Vector3::one;
    tree.prefab = std::move(shape);
    tree.quaternion = facing;
    tree.enable = true;
  }
  // Surplus records are switched off but kept for later: going from 5 trees to 3 leaves 2 of them
  // disabled.
  for (std::size_t i = shown; i < sprites.size(); ++i) sprites[i]->enable = false;
  // From here on length is the number of trees shown, no longer the count given to Init.
  length = static_cast<int>(shown);
  ResetMeshInfo();
}

// Rebuilds the vertex lists from the enabled trees, turned to the camera's current rotation. Each
// enabled tree must have a prefab, which ResetMesh sees to. Clearing the lists keeps their
// capacity, so a rebuild of similar size needs no new memory.
void WorldMapTreeRenderer::ResetMeshInfo() {
  const engine::Camera* camera = rcamera.Get();
  vertices.clear();
  uvs.clear();
  triangles.clear();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    TreeSprite& tree = *sprites[i];
    if (!tree.enable) continue;
    if (camera) tree.quaternion = camera->GetTransform()->GetRotation();
    tree.Update();
    vertices.insert(vertices.end(), tree.vertices.begin(), tree.vertices.end());
    uvs.insert(uvs.end(), tree.prefab->uvs.begin(), tree.prefab->uvs.begin() + 4);
    // The base comes from the position in sprites, which equals the position in the vertex list
    // only because enabled trees stand first without gaps. The tree at i = 2 starts at vertex 8; a
    // disabled tree before it would make its indices point too far.
    const int b = static_cast<int>(i * 4);
    for (std::size_t j = 0; j < 6; ++j) triangles.push_back(b + tree.prefab->triangles[j]);
  }
  engine::Mesh* m = mesh.Get();
  if (!m) return;
  // The old contents go first, so that indices from a larger set of trees never refer to vertices
  // the new set lacks.
  m->Clear();
  m->SetVertices(vertices);
  m->SetTriangles(std::span<const int>(triangles));
  m->SetUV(uvs);
  m->RecalculateBounds();
  // Attached again on each rebuild because ClearMesh may have taken the mesh off the filter.
  if (engine::MeshFilter* filter = mf.Get()) filter->SetMesh(m);
}

// Only detaches the mesh. The mesh and the tree records stay, so the next ResetMesh can show the
// tile without another Init.
void WorldMapTreeRenderer::ClearMesh() {
  if (engine::MeshFilter* filter = mf.Get()) filter->SetMesh(nullptr);
}

void WorldMapTreeRenderer::OnDestroy() {
  engine::AssetStore::Instance().Destroy(mesh.Get());
  vertices.clear();
  uvs.clear();
  triangles.clear();
  sprites.clear();
}

void RegisterWorldMapTreeRenderer() {
  engine::ClassBuilder<WorldMapTreeRenderer>("WorldMapTreeRenderer").Base<engine::Component>();
}

void RegisterWorldMapTreeRendererData() {
  using T = WorldMapTreeRendererData;
  engine::ClassBuilder<T>("WorldMapTreeRendererData")
      .Constructor<>()
      .ContentField("prefabs", &T::prefabs)
      .ContentField("childrenPos", &T::childrenPos)
      .ContentField("childrenIndex", &T::childrenIndex);
}

}  // namespace Vantor::View
