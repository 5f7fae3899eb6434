// The decoders' entry points: each kind's payload goes to the reader the table names for it.
#include "engine/content/asset_data.h"

#include "asset_readers.h"
#include "engine/content/content_error.h"

namespace engine {
namespace {

using content_detail::AssetPayload;

// The macro expands to one case per row of the kind table, so a new row needs no edit here. Each
// reader's own data type converts to AssetData on return. Any has no reader and ends in the throw.
AssetData Read(AssetType type, const AssetPayload& payload) {
  switch (type) {
#define ENGINE_ASSET_KIND_READ(kind, tag, name, cls, data, reader, ...) \
  case AssetType::kind: return content_detail::reader(payload);
    ENGINE_ASSET_KINDS(ENGINE_ASSET_KIND_READ)
#undef ENGINE_ASSET_KIND_READ
    case AssetType::Any: break;
  }
  throw ContentError(payload.Source(), payload.What() + " has no kind");
}

}  // namespace

// The payload borrows the name, tree and source, which need to live only for this call.
AssetData DecodeAssetValue(AssetType type, std::string_view name, const ContentValue& value,
                           std::string_view source) {
  return Read(type, AssetPayload(type, name, value, source));
}

AssetData DecodeAssetData(AssetType type, std::string_view name, std::span<const std::uint8_t> payload,
                          std::string_view source, std::uint64_t base) {
  return Read(type, AssetPayload(type, name, payload, source, base));
}

}  // namespace engine
