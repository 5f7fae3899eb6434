#pragma once
// WorldMapTreeRenderer: the trees of one world-map terrain tile, refilled from a tree data asset each
// time the tile is shown (WorldMapTreeRendererData), never rewritten per frame.
//
// - Init(root, parent, length): a dynamic mesh on an own filter and renderer (the owner's tree
//   material, sorting order 9), the object under `parent` at local zero, the owner's camera, room for
//   `length` trees (lists and records made once, reused by every refill).
// - ResetMesh: shows a new set: trees 0 .. n-1 take the positions, shapes and the camera's rotation and
//   are enabled, the rest disabled; the array grows when n is larger. A tree whose shape is missing or
//   malformed is left out with an error. Without a camera it is refused with an error line.
// - ClearMesh: takes the mesh off the filter; the next ResetMesh puts it back.
// - Mesh: enabled tree i is vertices 4i .. 4i+3 with its shape's UVs, indices 4i + its shape's six;
//   no colours; bounds from the vertices.
// `root` is weak: an owner destroyed first reads as null (no material, no camera).
// Not seen by scripts. Thread: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "view/render/tree_sprite.h"

namespace Vantor::View {

// What a tree renderer needs of the world map: its tree material and its camera (the world map's own
// component derives from this).
class WorldMapTreeOwner : public engine::Component {
 public:
  virtual engine::Material* TreeMaterial() const = 0;
  virtual engine::Camera* TreeCamera() const = 0;
};

class WorldMapTreeRenderer : public engine::Component {
 public:
  void Init(WorldMapTreeOwner* owner, engine::Transform* parent, int count);
  void ResetMesh(const engine::Vector3& localPosition, const std::vector<std::shared_ptr<TreeMeshPrefab>>& prefabs,
                 const std::vector<engine::Vector3>& childrenPos, const std::vector<std::uint8_t>& childrenIndex);
  void ClearMesh();

  engine::Ref<engine::MeshFilter> mf;
  engine::Ref<engine::MeshRenderer> mr;
  engine::Ref<engine::Camera> rcamera;
  engine::Ref<engine::Mesh> mesh;  // owned
  engine::Ref<WorldMapTreeOwner> root;
  int length = 0;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<int> triangles;
  std::vector<std::shared_ptr<TreeSprite>> sprites;

 protected:
  void OnDestroy() override;

 private:
  void ResetMeshInfo();
};

// The tree set of one tile, a data asset made by the content tools.
class WorldMapTreeRendererData {
 public:
  std::vector<std::shared_ptr<TreeMeshPrefab>> prefabs;
  std::vector<engine::Vector3> childrenPos;
  std::vector<std::uint8_t> childrenIndex;
};

}  // namespace Vantor::View
