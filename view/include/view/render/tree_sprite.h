#pragma once
// Tree batches' records: TreeMeshPrefab (one quad shape, content) and TreeSprite (one tree).
//
// - A shape is usable when it has at least four corners and four UVs and six indices, each index one
//   of the four corners (0 to 3); only those first entries are read. ShapeProblem names what is wrong.
// - TreeSprite.Update: matrix = TRS(position, quaternion, scale), corners = matrix applied to the
//   shape's first four corners; a tree without a shape keeps its corners.
// - The pool (Get, Push, Clear) is process-wide; its records are plain shared objects, so nothing in it
//   can dangle. A record taken back keeps its fields.
// Not seen by scripts. Thread: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Vantor::View {

class TreeMeshPrefab {
 public:
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<int> triangles;

  // Empty when the shape is usable.
  std::string ShapeProblem() const;
};

class TreeSprite {
 public:
  static std::shared_ptr<TreeSprite> Get();
  static void Push(std::shared_ptr<TreeSprite> s);
  static void Clear();

  void Update();

  std::shared_ptr<TreeMeshPrefab> prefab;
  engine::Vector3 position;
  engine::Vector3 scale{1.0f, 1.0f, 1.0f};
  engine::Quaternion quaternion = engine::Quaternion::identity;
  float sortZ = 0.0f;
  bool enable = true;
  std::array<engine::Vector3, 4> vertices{};
  engine::Matrix4x4 matrix;
};

// The shape of tree `i` of a content set: prefabs[childrenIndex[i]] when that index exists and the
// shape is usable; else null with `error` saying why.
std::shared_ptr<TreeMeshPrefab> TreeShape(const std::vector<std::shared_ptr<TreeMeshPrefab>>& prefabs,
                                          const std::vector<std::uint8_t>& childrenIndex, std::size_t i,
                                          std::string& error);

}  // namespace Vantor::View
