// Fonts: the payload is the TrueType file, opened once with FreeType to check it.
#include "content/asset_readers.h"
#include "glyph_source.h"

namespace engine::content_detail {

FontData ReadFont(const AssetPayload& payload) {
  std::span<const std::uint8_t> bytes = payload.Bytes();
  font_detail::CheckFreeTypeFace(bytes, std::string(payload.Source()) + " " + payload.What());
  return {{bytes.begin(), bytes.end()}};
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, FontData&& decoded, AssetLinks&) {
  return std::make_unique<Font>(std::move(assetName), std::move(decoded));
}

}  // namespace engine::content_detail
