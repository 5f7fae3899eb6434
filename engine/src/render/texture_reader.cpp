// Textures: the payload is a PNG file, decoded to RGBA.
#include "content/asset_readers.h"

namespace engine::content_detail {

TextureData ReadTexture(const AssetPayload& payload) {
  return DecodePng(payload.Bytes(), std::string(payload.Source()) + " " + payload.What());
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, TextureData&& decoded, AssetLinks&) {
  return std::make_unique<Texture2D>(std::move(assetName), std::move(decoded));
}

}  // namespace engine::content_detail
