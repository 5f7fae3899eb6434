#include "loader/load_type.h"

#include <array>

namespace Vantor::Loader {
namespace {
using engine::AssetType;
// ORDER AssetType
constexpr std::array<LoadType, engine::kLastAssetTypeTag + 1> kAssetLoadTypes = {{
    {"Object", LoadType::Kind::Asset, AssetType::Any},
    {"TextAsset", LoadType::Kind::Asset, AssetType::Text},
    {"BytesAsset", LoadType::Kind::Asset, AssetType::Bytes},
    {"Texture2D", LoadType::Kind::Asset, AssetType::Texture},
    {"Sprite", LoadType::Kind::Asset, AssetType::Sprite},
    {"SpriteAtlas", LoadType::Kind::Asset, AssetType::Atlas},
    {"Material", LoadType::Kind::Asset, AssetType::Material},
    {"Shader", LoadType::Kind::Asset, AssetType::Shader},
    {"AudioClip", LoadType::Kind::Asset, AssetType::AudioClip},
    {"DataAsset", LoadType::Kind::Asset, AssetType::DataAsset},
    {"ObjectTemplate", LoadType::Kind::Asset, AssetType::ObjectTemplate},
    {"SceneAsset", LoadType::Kind::Asset, AssetType::Scene},
}};
}  // namespace

const LoadType& LoadType::ForAsset(engine::AssetType type) {
  auto i = static_cast<std::size_t>(type);
  return i < kAssetLoadTypes.size() ? kAssetLoadTypes[i] : kAssetLoadTypes[0];
}

}  // namespace Vantor::Loader
