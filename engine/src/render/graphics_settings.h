#pragma once
// The current World's quality and lighting settings, behind QualitySettings and LightmapSettings, so
// each World starts afresh and nothing outlives it.

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/core/world_system.h"
#include "engine/render/lightmap_settings.h"

namespace engine {

class GraphicsSettings final : public WorldSystem {
 public:
  explicit GraphicsSettings(World&) {}
  const char* SystemName() const override { return "GraphicsSettings"; }
  static GraphicsSettings& Current() { return World::Current().System<GraphicsSettings>(); }

  int qualityLevel = 2;
  int globalMaximumLOD = std::numeric_limits<int>::max();
  std::vector<std::shared_ptr<LightmapData>> lightmaps;
  LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
};

}  // namespace engine
