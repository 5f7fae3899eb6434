#pragma once
// The kinds of asset a content bundle holds, with their tags in the container and their names in
// source descriptions. The numbers are stored in bundle files: never renumber, only append.
//
// Thread: constants and pure functions, any thread.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// ORDER AssetType: tag values are written in bundle files; kAssetTypeNames follows this order.
enum class AssetType : std::uint8_t {
  Any = 0,  // a filter that matches every kind; never stored
  Text = 1,
  Bytes = 2,
  Texture = 3,
  Sprite = 4,
  Atlas = 5,
  Material = 6,
  Shader = 7,
  AudioClip = 8,
  DataAsset = 9,
  ObjectTemplate = 10,
  Scene = 11,
};

inline constexpr std::uint8_t kLastAssetTypeTag = 11;

// "any", "text", "bytes", "texture", "sprite", "atlas", "material", "shader", "audio", "data",
// "template", "scene".
std::string_view AssetTypeName(AssetType type);
// The kind of a stored tag; nullopt for 0 and for tags this build does not know.
std::optional<AssetType> AssetTypeFromTag(std::uint8_t tag);
// The kind named as by AssetTypeName (exact, lower case); nullopt for anything else.
std::optional<AssetType> AssetTypeFromName(std::string_view name);

// True when an asset of kind `stored` answers a request for kind `wanted`.
constexpr bool AssetTypeMatches(AssetType wanted, AssetType stored) {
  return wanted == AssetType::Any || wanted == stored;
}

}  // namespace engine
