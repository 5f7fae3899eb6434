#pragma once
// Sprites: a rectangle of a texture with a pivot and a border. The decoded form (SpriteData, any
// thread) and the sprite asset (main thread).
// Payload: a value map {texture: asset ref, rect: [x, y, w, h], pivot?: [x, y], border?: [l, b, r, t],
// pixelsPerUnit?} (docs/content.md).

#include <string>

#include "engine/content/asset.h"
#include "engine/content/content_value.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/texture.h"

namespace engine {

struct SpriteFrame {
  std::string name;
  Rect rect;                    // pixels in the texture, origin bottom left
  Vector2 pivot{0.5f, 0.5f};    // normalised in the rect
  Vector4 border;               // left, bottom, right, top, in pixels
  float pixelsPerUnit = 100.0f;
};

struct SpriteData {
  ContentAssetRef texture;
  SpriteFrame frame;
};

class Sprite final : public Asset {
 public:
  Sprite(std::string name, Ref<Texture2D> texture, const SpriteFrame& frame)
      : Asset(AssetType::Sprite, std::move(name)), texture_(std::move(texture)), frame_(frame) {}
  Texture2D* GetTexture() const { return texture_.Get(); }
  const Rect& GetRect() const { return frame_.rect; }
  // Normalised in the rect.
  const Vector2& Pivot() const { return frame_.pivot; }
  // Left, bottom, right, top in pixels.
  const Vector4& Border() const { return frame_.border; }
  float PixelsPerUnit() const { return frame_.pixelsPerUnit; }

 private:
  Ref<Texture2D> texture_;
  SpriteFrame frame_;
};

}  // namespace engine
