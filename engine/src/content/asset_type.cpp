/*
 * Converts asset types to names and back through one table indexed by the numeric tag, so kinds
 * must be listed in tag order without gaps.
 */
#include "engine/content/asset_type.h"

#include <array>

namespace engine {
namespace {

// Indexed by tag: "any" first, then the table's names.
#define ENGINE_ASSET_KIND_NAME(kind, tag, name, ...) name,
constexpr std::array<std::string_view, kLastAssetTypeTag + 1> kAssetTypeNames = {
    "any", ENGINE_ASSET_KINDS(ENGINE_ASSET_KIND_NAME)};
#undef ENGINE_ASSET_KIND_NAME

}  // namespace

std::string_view AssetTypeName(AssetType type) {
  auto tag = static_cast<std::size_t>(type);
  return tag < kAssetTypeNames.size() ? kAssetTypeNames[tag] : std::string_view("unknown");
}

std::optional<AssetType> AssetTypeFromTag(std::uint8_t tag) {
  // Tag 0 is "any", which AssetTypeFromName accepts but which is refused here as the type of a
  // concrete asset.
  if (tag == 0 || tag > kLastAssetTypeTag) return std::nullopt;
  return static_cast<AssetType>(tag);
}

std::optional<AssetType> AssetTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kAssetTypeNames.size(); ++i) {
    if (kAssetTypeNames[i] == name) return static_cast<AssetType>(i);
  }
  return std::nullopt;
}

}  // namespace engine
