#pragma once
// _MEBInnerRenderer (C++ MEBInnerRenderer: a leading underscore and capital is reserved in C++): the
// batch of one atlas's environment pieces, made by _MEBManager on an object at the scene root with an
// identity transform. Its object always carries a mesh filter and a mesh renderer.
//
// Mesh: piece k (in `children` order) is vertices 4k .. 4k+3 (bottom-left, bottom-right, top-left,
// top-right, world coordinates), UVs and colours alike, indices (4k+1, 4k, 4k+2, 4k+3, 4k+1, 4k+2);
// fixed bounds centred on the origin, size (1280, 100, 1280).
// Order: by sortZ, larger first, re-sorted only when a piece arrives or leaves.
// Rebuild: in LateUpdate, only when marked; world corners are recomputed only then. A piece that was
// destroyed without leaving (its atlas died first) is dropped at the next rebuild.
// Material: Atlas.Mat (shared by the atlas's batches, with "_ALPHASPLIT" and _AlphaTex), else the shared
// UI material of the atlas's alpha texture with "_LIGHTMAP_COLOR", else an own copy of the default UI
// material with that keyword. The colour texture goes as _MainTex in the renderer's property block.
// Thread: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "view/render/atlas.h"
#include "view/render/map_env_build_renderer.h"

namespace Vantor::View {

class GUIMaterialData;

class MEBInnerRenderer : public engine::Component {
 public:
  // Sets the batch up for `atlas` (mesh, material, order, layer, colour texture); a null atlas is
  // refused with an error.
  void Init(Atlas* atlas);
  void AddSprite(MapEnvBuildRenderer* piece);
  // Removes the first occurrence; nothing when the piece is not here.
  void RemoveSprite(MapEnvBuildRenderer* piece);

  bool markRebuild = false;
  std::vector<engine::Ref<MapEnvBuildRenderer>> children;
  engine::Ref<engine::MeshFilter> mf;
  engine::Ref<engine::MeshRenderer> mr;
  engine::Ref<engine::Mesh> mesh;  // owned: destroyed with the batch
  std::shared_ptr<GUIMaterialData> matData;
  int key = 0;

  const std::vector<std::uint32_t>& Triangles() const { return triangles; }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ChooseMaterial(Atlas& atlas);
  void MembershipChanged();
  void Rebuild();
  bool DropDeadPieces();

  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color> colors;
  std::vector<std::uint32_t> triangles;
  engine::Ref<engine::Material> ownMaterial_;  // the default-material copy, when no shared one exists
};

}  // namespace Vantor::View
