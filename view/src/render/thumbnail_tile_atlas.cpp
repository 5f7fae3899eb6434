/*
 * Finds tile pictures by name in two sprite lists and registers the sprite and atlas types with
 * the engine. Both lookups search Sprites before Sprites2 through the same helper, so for a given
 * name the sprite and the list index agree.
 */
#include "view/render/thumbnail_tile_atlas.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::View {

namespace {

// Empty entries are skipped and the first of several equal names wins. The result points into the
// list, so it holds only while the list is unchanged.
const std::shared_ptr<ThumbnailTileSprite>* Find(const std::vector<std::shared_ptr<ThumbnailTileSprite>>& list,
                                                 std::string_view name) {
  for (const auto& sprite : list)
    if (sprite && sprite->Name == name) return &sprite;
  return nullptr;
}

}  // namespace

std::shared_ptr<ThumbnailTileSprite> ThumbnailTileAtlas::GetSprite(std::string_view rSpriteName) const {
  if (const auto* first = Find(Sprites, rSpriteName)) return *first;
  if (const auto* second = Find(Sprites2, rSpriteName)) return *second;
  return nullptr;
}

// The manager uses this index to choose the texture that goes with the list; -1 means neither list
// has the name.
int ThumbnailTileAtlas::GetAtlasIndex(std::string_view rSpriteName) const {
  if (Find(Sprites, rSpriteName)) return 0;
  if (Find(Sprites2, rSpriteName)) return 1;
  return -1;
}

void RegisterThumbnailTileSprite() {
  using T = ThumbnailTileSprite;
  engine::ClassBuilder<T>("ThumbnailTileSprite")
      .Constructor<>()
      .Field("Name", &T::Name)
      .Field("UV", &T::UV)
      .Field("Channel", &T::Channel)
      .Field("OriginUV", &T::OriginUV);
}

void RegisterThumbnailTileAtlas() {
  // Content fills the lists; scripts reach the pictures through the manager.
  engine::ClassBuilder<ThumbnailTileAtlas>("ThumbnailTileAtlas")
      .Base<engine::Component>()
      .ContentField("Sprites", &ThumbnailTileAtlas::Sprites)
      .ContentField("Sprites2", &ThumbnailTileAtlas::Sprites2);
}

}  // namespace Vantor::View
