#pragma once
// The pictures of the thumbnail map (thumbnail_tile_manager.h).
//
// ThumbnailTileSprite: one tile picture: Name (looked up by exact, case-sensitive equality), UV (its
// rectangle in its 1024 x 1024 atlas texture, pixels, y from the top edge), Channel (0 red, 1 green,
// 2 blue, 3 alpha: the colour channel holding it) and OriginUV (the tile's place in the layout, pixels,
// y from the top of a layout 1470 pixels high). A shared system object, filled by content.
//
// ThumbnailTileAtlas: the pictures of two atlas textures, Sprites (the first) and Sprites2 (the
// second). Lookups take the first match of Sprites, then of Sprites2; empty entries are skipped.
// Thread: main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/rect.h"

namespace Vantor::View {

class ThumbnailTileSprite {
 public:
  std::string Name;
  engine::Rect UV;
  int Channel = 0;
  engine::Rect OriginUV;
};

class ThumbnailTileAtlas final : public engine::Component {
 public:
  std::vector<std::shared_ptr<ThumbnailTileSprite>> Sprites;
  std::vector<std::shared_ptr<ThumbnailTileSprite>> Sprites2;

  // Null when neither list holds the name.
  std::shared_ptr<ThumbnailTileSprite> GetSprite(std::string_view rSpriteName) const;
  // 0: in Sprites; 1: only in Sprites2; -1: in neither.
  int GetAtlasIndex(std::string_view rSpriteName) const;
};

}  // namespace Vantor::View
