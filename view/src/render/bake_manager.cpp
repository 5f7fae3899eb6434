/*
 * Gives baked meshes their lightmapped materials. When enabled, Awake runs Apply, which drops
 * unusable bake records, makes one material copy for each pair of lightmap and material in use,
 * and then hands the copies to the records. matLMIndex and usingMaterials are parallel lists: the
 * key at a position belongs to the copy at the same position, so they must grow and be cleared
 * together. OnDestroy destroys the copies, which this component owns.
 */
#include "view/render/bake_manager.h"

#include <algorithm>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/render/static_batching_utility.h"
#include "exported_classes.h"
#include "view/render/shader_name_id_cache.h"

namespace Vantor::View {

void BakeManager::Awake() {
  if (isEnable) Apply();
}

void BakeManager::OnDestroy() {
  // Copies that are already gone are skipped; the shared base materials are not touched.
  for (const engine::Ref<engine::Material>& copy : usingMaterials)
    if (copy) engine::AssetStore::Instance().Destroy(copy.Get());
  usingMaterials.clear();
  matLMIndex.clear();
}

void BakeManager::SetMaterialInfo(engine::Material* mat, engine::Texture2D* tex) const {
  if (!mat) return;
  mat->SetShaderName(kLightMapShader);
  mat->SetTexture(ShaderNameIDCache::_LightMap, engine::Ref<engine::Texture2D>(tex));
  mat->SetColor(ShaderNameIDCache::_LightMapColor, colorAdujst);
}

// The order of the tests matters: null comes first, then the index ranges, and only then is
// materials indexed. The record's own Problem is asked last. A bad record is logged and skipped,
// so the others still get their materials.
bool BakeManager::Usable(const MeshFilterBakedInfo* info, std::size_t index) const {
  std::string problem;
  if (!info) {
    problem = "is empty";
  } else if (info->lmIndex < 0 || static_cast<std::size_t>(info->lmIndex) >= lightMaps.size() || info->matIndex < 0 ||
             static_cast<std::size_t>(info->matIndex) >= materials.size()) {
    problem = "has lightmap index " + std::to_string(info->lmIndex) + " and material index " +
              std::to_string(info->matIndex) + " for " + std::to_string(lightMaps.size()) + " lightmaps and " +
              std::to_string(materials.size()) + " materials";
  } else if (!materials[static_cast<std::size_t>(info->matIndex)]) {
    problem = "names material " + std::to_string(info->matIndex) + ", which is missing";
  } else {
    problem = info->Problem();
  }
  if (problem.empty()) return true;
  engine::Log::Error("BakeManager on '" + GetName() + "': bake record " + std::to_string(index) + " " + problem +
                     "; skipped");
  return false;
}

void BakeManager::Apply() {
  // Run-time lists, never content: what a template left in them has no copies behind it.
  matLMIndex.clear();
  usingMaterials.clear();
  std::vector<MeshFilterBakedInfo*> usable;
  for (std::size_t i = 0; i < allFilters.size(); ++i) {
    MeshFilterBakedInfo* info = allFilters[i].get();
    if (!Usable(info, i)) continue;
    usable.push_back(info);
    info->ID = MeshFilterBakedInfo::KeyOf(info->lmIndex, info->matIndex);
    // Records with the same pair share one copy: pairs (0, 1), (0, 1) and (2, 1) make two copies,
    // not three.
    if (std::find(matLMIndex.begin(), matLMIndex.end(), info->ID) != matLMIndex.end()) continue;
    const engine::Material& base = *materials[static_cast<std::size_t>(info->matIndex)];
    engine::Material* copy = engine::Material::CreateCopy(base, base.GetName() + " (" + std::to_string(info->ID) + ")");
    SetMaterialInfo(copy, lightMaps[static_cast<std::size_t>(info->lmIndex)].Get());
    matLMIndex.push_back(info->ID);
    usingMaterials.emplace_back(copy);
  }
  for (MeshFilterBakedInfo* info : usable) {
    // The search cannot fail, because the first pass stored a key for every record in usable.
    const auto at = std::find(matLMIndex.begin(), matLMIndex.end(), info->ID) - matLMIndex.begin();
    info->SetUV2(usingMaterials[static_cast<std::size_t>(at)].Get());
  }
  // Combining comes last, after each usable record has been given its final material.
  if (isStaticBatching) engine::StaticBatchingUtility::Combine(GetSceneObject());
}

void RegisterBakeManager() {
  using T = BakeManager;
  engine::ClassBuilder<T>("BakeManager")
      .Base<engine::Component>()
      .ContentField("isDirty", &T::isDirty)
      .ContentField("isStaticBatching", &T::isStaticBatching)
      .ContentField("colorAdujst", &T::colorAdujst)
      .ContentField("lightMaps", &T::lightMaps)
      .ContentField("materials", &T::materials)
      .ContentField("matLMIndex", &T::matLMIndex)
      .ContentField("usingMaterials", &T::usingMaterials)
      .ContentField("allFilters", &T::allFilters)
      .ContentField("isEnable", &T::isEnable);
}

}  // namespace Vantor::View
