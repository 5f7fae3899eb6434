// Atlases: one texture, resolved once, shared by the sprites cut from it.
#include "content/asset_readers.h"
#include "sprite_frame_reader.h"

namespace engine::content_detail {

// Only the reference to the texture is read here; MakeAsset resolves it.
AtlasData ReadAtlas(const AssetPayload& payload) {
  FieldReader f = payload.Fields();
  AtlasData a;
  a.texture = f.Ref("texture", AssetType::Texture);
  for (const auto& item : f.List("sprites")) {
    FieldReader sf(item, payload.Source(), payload.What() + " sprite");
    // A sprite in an atlas is named by its own "name" field, whereas a single sprite takes the
    // payload's name.
    a.sprites.push_back(ReadSpriteFrame(sf, sf.Text("name")));
  }
  return a;
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, AtlasData&& decoded, AssetLinks& links) {
  Ref<Texture2D> texture = links.ResolveAs<Texture2D>(decoded.texture);
  std::vector<std::unique_ptr<Sprite>> sprites;
  for (const auto& frame : decoded.sprites) sprites.push_back(std::make_unique<Sprite>(frame.name, texture, frame));
  // The sprites move into the atlas, which owns them from here on, so a pointer from GetSprite is
  // valid only while the atlas lives.
  return std::make_unique<SpriteAtlas>(std::move(assetName), texture, std::move(sprites));
}

}  // namespace engine::content_detail
