#pragma once
// Sprite atlases: a texture with named sprites cut from it. The decoded form (AtlasData, any thread)
// and the atlas asset (main thread).
// Payload: a value map {texture: asset ref, sprites: [{name, rect, pivot?, border?, pixelsPerUnit?}...]}.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

struct AtlasData {
  ContentAssetRef texture;
  std::vector<SpriteFrame> sprites;
};

// The atlas owns its sprites: they are destroyed with it.
class SpriteAtlas final : public Asset {
 public:
  SpriteAtlas(std::string name, Ref<Texture2D> texture, std::vector<std::unique_ptr<Sprite>> sprites)
      : Asset(AssetType::Atlas, std::move(name)), texture_(std::move(texture)), sprites_(std::move(sprites)) {}
  Texture2D* GetTexture() const { return texture_.Get(); }
  // The sprite of that name (exact), or null.
  Sprite* GetSprite(std::string_view name) const;
  std::size_t SpriteCount() const { return sprites_.size(); }
  Sprite* SpriteAt(std::size_t index) const { return index < sprites_.size() ? sprites_[index].get() : nullptr; }

 private:
  Ref<Texture2D> texture_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine
