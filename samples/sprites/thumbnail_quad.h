#pragma once
// The quad that every thumbnail tile draws through its manager's shared mesh: one unit in x and z,
// centred, facing up, with the texture's full rectangle. In the game it comes with the map's content;
// the sprite demo and the tile tests build it here.

#include <span>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

namespace vantor_sample {

// A new engine-owned mesh (destroyed with the asset store, or by the caller).
inline engine::Mesh* MakeThumbnailQuad() {
  engine::Mesh* quad = engine::Mesh::Create("thumbnail quad");
  const std::vector<engine::Vector3> corners = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
  const std::vector<engine::Vector2> uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
  quad->SetVertices(corners);
  quad->SetUV(uvs);
  quad->SetTriangles(std::span<const int>(indices));
  return quad;
}

}  // namespace vantor_sample
