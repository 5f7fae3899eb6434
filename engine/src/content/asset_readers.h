#pragma once
// The reader of every kind in the table (asset_type.h), declared from it: `reader` decodes a payload
// into the kind's data (any thread); MakeAsset turns that data into the asset (main thread). Each
// kind's reader file defines both.

#include <memory>
#include <string>

#include "asset_links.h"
#include "asset_payload.h"
#include "engine/content/asset_data.h"

namespace engine::content_detail {

#define ENGINE_ASSET_KIND_READER(kind, tag, name, cls, data, reader, ...) \
  data reader(const AssetPayload& payload);                               \
  std::unique_ptr<Asset> MakeAsset(std::string assetName, data&& decoded, AssetLinks& links);
ENGINE_ASSET_KINDS(ENGINE_ASSET_KIND_READER)
#undef ENGINE_ASSET_KIND_READER

}  // namespace engine::content_detail
