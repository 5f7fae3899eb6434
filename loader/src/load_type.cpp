#include "loader/load_type.h"

#include <array>
#include <string>

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::Loader {
namespace {
// Indexed by tag: the base object type first, then each kind under its asset class's name.
#define VANTOR_ASSET_LOAD_TYPE(kind, tag, name, cls, ...) {#cls, LoadType::Kind::Asset, engine::AssetType::kind},
constexpr std::array<LoadType, engine::kLastAssetTypeTag + 1> kAssetLoadTypes = {{
    {"Object", LoadType::Kind::Asset, engine::AssetType::Any},
    ENGINE_ASSET_KINDS(VANTOR_ASSET_LOAD_TYPE)
}};
#undef VANTOR_ASSET_LOAD_TYPE
}  // namespace

const LoadType& LoadType::ForAsset(engine::AssetType type) {
  auto i = static_cast<std::size_t>(type);
  return i < kAssetLoadTypes.size() ? kAssetLoadTypes[i] : kAssetLoadTypes[0];
}

void RegisterLoadType() {
  engine::ClassBuilder<LoadType>("Vantor.Loader.LoadType")
      .Property("name", [](const LoadType& t) { return std::string(t.name); });
}

}  // namespace Vantor::Loader
