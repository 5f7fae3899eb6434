#pragma once
// Tile data that the scripts and the content tools keep beside the thumbnail map; no behaviour here.
// ThumbnailTilePos and ThumbnailCityZone are data assets (shared system objects); ThumbnailTileColors
// is a component. Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/vector3.h"

namespace Vantor::View {

class ThumbnailTilePos {
 public:
  std::vector<engine::Vector3> Positions;
};

class ThumbnailCityZone {
 public:
  std::vector<engine::Color32> CityZoneColors;
};

class ThumbnailTileColors final : public engine::Component {
 public:
  std::vector<engine::Color> TileColors;
};

}  // namespace Vantor::View
