#include "engine/content/asset_type.h"

#include <array>

namespace engine {
namespace {

// ORDER AssetType
constexpr std::array<std::string_view, kLastAssetTypeTag + 1> kAssetTypeNames = {
    "any", "text", "bytes", "texture", "sprite", "atlas", "material", "shader",
    "audio", "data", "template", "scene",
};

}  // namespace

std::string_view AssetTypeName(AssetType type) {
  auto tag = static_cast<std::size_t>(type);
  return tag < kAssetTypeNames.size() ? kAssetTypeNames[tag] : std::string_view("unknown");
}

std::optional<AssetType> AssetTypeFromTag(std::uint8_t tag) {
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
