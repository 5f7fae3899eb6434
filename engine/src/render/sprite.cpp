// Sprite as scripts see it (sprite.h holds its code): an image's sprite.

#include "engine/render/sprite.h"

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

void RegisterSprite() {
  ClassBuilder<Sprite>("Sprite")
      .Base<Object>()
      .Property("texture", &Sprite::GetTexture)
      .Property("rect", [](const Sprite& s) { return s.GetRect(); })
      .Property("pivot", [](const Sprite& s) { return s.Pivot(); })
      .Property("pixelsPerUnit", &Sprite::PixelsPerUnit);
}

}  // namespace engine
