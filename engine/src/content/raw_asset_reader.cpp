// The raw kinds, text and bytes: the payload is the asset.
#include "asset_readers.h"

namespace engine::content_detail {

// Copies the payload's bytes unchanged into a container owned by the decoded data, which the
// matching MakeAsset overload then moves into the finished asset; neither kind refers to other
// assets, so the links parameter stays unnamed.
TextData ReadText(const AssetPayload& payload) {
  std::span<const std::uint8_t> bytes = payload.Bytes();
  return {std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())};
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, TextData&& decoded, AssetLinks&) {
  return std::make_unique<TextAsset>(std::move(assetName), std::move(decoded.text));
}

BytesData ReadBytes(const AssetPayload& payload) {
  std::span<const std::uint8_t> bytes = payload.Bytes();
  return {{bytes.begin(), bytes.end()}};
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, BytesData&& decoded, AssetLinks&) {
  return std::make_unique<BytesAsset>(std::move(assetName), std::move(decoded.bytes));
}

}  // namespace engine::content_detail
