#pragma once
// TreeRenderer: a scene group of trees (camera-facing quads of a few shapes) merged into one mesh.
//
// - Start: with isAutoCreate, takes the current billboard camera when rcamera is unset, then Create().
// - Create(): one pooled TreeSprite per entry of childrenPos (shape prefabs[childrenIndex[i]], uniform
//   `scale`, the camera's rotation when there is a camera), then ResetMeshInfo() and the bounds. A tree
//   whose shape is missing or malformed is left out with an error naming the object. Calling Create
//   again first gives the previous trees back to the pool and destroys the previous mesh.
// - Every frame with faceToCamera: ResetMeshInfo() turns the trees to the camera and, with isSort,
//   sorts them farthest first (camera-space z) before rewriting the mesh.
// - Mesh: tree k is vertices 4k .. 4k+3 with its shape's UVs, indices 4k + its shape's six; no colours.
// - Destroyed: the trees go back to the pool; the mesh is destroyed.
// Not seen by scripts (scene content sets the fields). Thread: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "view/render/tree_sprite.h"

namespace Vantor::View {

class TreeRenderer : public engine::Component {
 public:
  void Create();
  void ResetMeshInfo();
  // Larger sortZ first: true when `a` draws before `b`.
  static bool SortFunc(const std::shared_ptr<TreeSprite>& a, const std::shared_ptr<TreeSprite>& b);

  std::vector<std::shared_ptr<TreeMeshPrefab>> prefabs;
  std::vector<engine::Vector3> childrenPos;
  std::vector<std::uint8_t> childrenIndex;
  engine::Ref<engine::MeshFilter> mf;
  engine::Ref<engine::MeshRenderer> mr;
  engine::Ref<engine::Camera> rcamera;
  bool faceToCamera = false;
  bool isSort = false;
  bool isAutoCreate = true;
  float scale = 1.0f;
  engine::Ref<engine::Mesh> mesh;  // owned
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<int> triangles;
  std::vector<std::shared_ptr<TreeSprite>> sprites;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReturnTrees();
};

}  // namespace Vantor::View
