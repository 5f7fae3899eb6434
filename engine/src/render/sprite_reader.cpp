// Sprites: a frame of a texture that resolves when the sprite is made.
#include "content/asset_readers.h"
#include "sprite_frame_reader.h"

namespace engine::content_detail {

SpriteFrame ReadSpriteFrame(const FieldReader& f, std::string name) {
  SpriteFrame frame;
  frame.name = std::move(name);
  frame.rect = f.RectField("rect");
  // Numbers fills a Vector4 even when two values are asked for, so only x and y are used. A
  // missing pivot is the middle, (0.5, 0.5).
  Vector4 pivot = f.Numbers("pivot", 2, 2, Vector4(0.5f, 0.5f, 0, 0));
  frame.pivot = Vector2(pivot.x, pivot.y);
  frame.border = f.Numbers("border", 4, 4, Vector4());
  frame.pixelsPerUnit = static_cast<float>(f.Number("pixelsPerUnit", 100.0));
  // Written as a negated test so that NaN fails as well; a test for "<= 0" would let it through.
  if (!(frame.pixelsPerUnit > 0)) f.Fail("pixelsPerUnit", "must be above 0");
  return frame;
}

SpriteData ReadSprite(const AssetPayload& payload) {
  FieldReader f = payload.Fields();
  SpriteData s;
  s.texture = f.Ref("texture", AssetType::Texture);
  s.frame = ReadSpriteFrame(f, std::string(payload.Name()));
  return s;
}

// The texture is resolved before the sprite is constructed, which receives the finished reference.
std::unique_ptr<Asset> MakeAsset(std::string assetName, SpriteData&& decoded, AssetLinks& links) {
  return std::make_unique<Sprite>(std::move(assetName), links.ResolveAs<Texture2D>(decoded.texture), decoded.frame);
}

}  // namespace engine::content_detail
