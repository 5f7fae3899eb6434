/*
 * Finds a sprite by exact name; the atlas keeps ownership of it.
 */
#include "engine/render/sprite_atlas.h"

namespace engine {

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  for (const auto& s : sprites_) {
    if (s->GetName() == name) return s.get();
  }
  return nullptr;
}

}  // namespace engine
