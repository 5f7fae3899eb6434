/*
 * Finds the atlas of a sprite by position in two parallel lists: the index of the name in
 * spriteNames picks the entry in atlasNames. Lookups go through one shared index, installed by
 * assigning the static property, and give an empty name until that is done.
 */
#include "view/ui/t_p_atlas_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/type_builder.h"

std::shared_ptr<TPAtlasManager>& TPAtlasManager::instance2018() {
  static std::shared_ptr<TPAtlasManager> installed;
  return installed;
}

std::string TPAtlasManager::GetAtlasName(const std::string& spriteName) {
  const TPAtlasManager* index = instance2018().get();
  if (!index) return {};
  // A linear search, so the first entry wins when a sprite name is listed twice.
  const auto found = std::find(index->spriteNames.begin(), index->spriteNames.end(), spriteName);
  const auto at = static_cast<std::size_t>(found - index->spriteNames.begin());
  // Lists of unequal length: a name beyond the atlas list has no atlas.
  if (found == index->spriteNames.end() || at >= index->atlasNames.size()) return {};
  // A copy, so the stored list keeps its letter case.
  std::string lower = index->atlasNames[at];
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

namespace Vantor::View {

void RegisterTPAtlasManager() {
  engine::ClassBuilder<TPAtlasManager>("TPAtlasManager")
      .Constructor<>()
      .ContentField("spriteNames", &TPAtlasManager::spriteNames)
      .ContentField("atlasNames", &TPAtlasManager::atlasNames)
      .StaticProperty("instance2018", [] { return TPAtlasManager::instance2018(); },
                      [](std::shared_ptr<TPAtlasManager> index) { TPAtlasManager::instance2018() = std::move(index); })
      .Static("GetAtlasName", [](const std::string& name) {
        // Scripts read "no atlas" as nil, as the index gives it.
        const std::string atlas = TPAtlasManager::GetAtlasName(name);
        return atlas.empty() ? engine::Variant() : engine::Variant(atlas);
      });
}

}  // namespace Vantor::View
