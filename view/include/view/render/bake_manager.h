#pragma once
// BakeManager: baked lighting for the static meshes of a scene part that carry their own lightmaps.
// When created (and `isEnable`), it makes one copy of a base material per distinct pair of lightmap
// and material index among `allFilters` (first-seen order: `matLMIndex` holds the pair keys,
// `usingMaterials` the copies, parallel), each set up for the lightmap shader
// ("BakeManager/LightMapDiffuse": "_LightMap" = the lightmap, "_LightMapColor" = `colorAdujst`); then
// every record's mesh gets its lightmap coordinates and its pair's copy (MeshFilterBakedInfo::SetUV2),
// and with `isStaticBatching` the part's meshes are batched (engine::StaticBatchingUtility).
//
// Content faults: a record whose lightmap or material index lies outside `lightMaps` or `materials`
// (or whose material is missing), or that lacks its filter, mesh or renderer, is skipped with an
// error line naming the record; the others are applied. The copies are owned: destroyed with the
// manager. Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "view/render/mesh_filter_baked_info.h"

namespace Vantor::View {

class BakeManager final : public engine::Component {
 public:
  static constexpr const char* kLightMapShader = "BakeManager/LightMapDiffuse";

  bool isDirty = false;
  bool isStaticBatching = false;
  engine::Color colorAdujst{0.5f, 0.5f, 0.5f, 1.0f};
  std::vector<engine::Ref<engine::Texture2D>> lightMaps;
  std::vector<engine::Ref<engine::Material>> materials;
  std::vector<int> matLMIndex;
  std::vector<engine::Ref<engine::Material>> usingMaterials;
  std::vector<std::shared_ptr<MeshFilterBakedInfo>> allFilters;
  bool isEnable = false;

  // Sets `mat` up for the lightmap shader with `tex` and `colorAdujst`.
  void SetMaterialInfo(engine::Material* mat, engine::Texture2D* tex) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply();
  // Whether the record can be applied; logs why not.
  bool Usable(const MeshFilterBakedInfo* info, std::size_t index) const;
};

}  // namespace Vantor::View
