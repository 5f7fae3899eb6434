/*
 * Registers three thumbnail data types with the engine, each exposing a single field under its
 * member name. ThumbnailTileColors is registered as a component, while the other two are
 * default-constructible objects.
 */
#include "view/render/thumbnail_tile_data.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::View {

void RegisterThumbnailCityZone() {
  engine::ClassBuilder<ThumbnailCityZone>("ThumbnailCityZone")
      .Constructor<>()
      .Field("CityZoneColors", &ThumbnailCityZone::CityZoneColors);
}

void RegisterThumbnailTileColors() {
  engine::ClassBuilder<ThumbnailTileColors>("ThumbnailTileColors")
      .Base<engine::Component>()
      .Field("TileColors", &ThumbnailTileColors::TileColors);
}

void RegisterThumbnailTilePos() {
  engine::ClassBuilder<ThumbnailTilePos>("ThumbnailTilePos")
      .Constructor<>()
      .Field("Positions", &ThumbnailTilePos::Positions);
}

}  // namespace Vantor::View
