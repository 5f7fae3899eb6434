// The current World's lightmap list and mode.

#include "engine/render/lightmap_settings.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/render/texture.h"
#include "core/exported_classes.h"
#include "render/graphics_settings.h"

namespace engine {

// Returns a copy of the list whose entries are still shared: editing a LightmapData shows at once,
// while adding or removing entries needs SetLightmaps.
std::vector<std::shared_ptr<LightmapData>> LightmapSettings::Lightmaps() { return GraphicsSettings::Current().lightmaps; }

bool LightmapSettings::SetLightmaps(std::vector<std::shared_ptr<LightmapData>> lightmaps) {
  // The constant is the highest index, so one more than it is the largest count allowed. A list
  // that is too long is refused whole and the previous one stays.
  if (lightmaps.size() > static_cast<std::size_t>(kMaxLightmapIndex) + 1) {
    Log::Error("LightmapSettings.lightmaps: " + std::to_string(lightmaps.size()) + " lightmaps; renderers address at most " +
               std::to_string(kMaxLightmapIndex + 1) + " (indices 0 to " + std::to_string(kMaxLightmapIndex) + ")");
    return false;
  }
  // Null entries become empty ones, so every later entry keeps its index and readers of the stored
  // list meet no null.
  for (auto& entry : lightmaps)
    if (!entry) entry = std::make_shared<LightmapData>();
  GraphicsSettings::Current().lightmaps = std::move(lightmaps);
  return true;
}

LightmapsMode LightmapSettings::GetLightmapsMode() { return GraphicsSettings::Current().lightmapsMode; }

// The mode is stored on its own; setting it leaves the list alone.
void LightmapSettings::SetLightmapsMode(LightmapsMode mode) { GraphicsSettings::Current().lightmapsMode = mode; }

void RegisterLightmapData() {
  // Scripts create entries as shared pointers, so an entry lives on while either the script or the
  // list holds it.
  ClassBuilder<LightmapData>("LightmapData")
      .Constructor([] { return std::make_shared<LightmapData>(); })
      .Field("lightmapColor", &LightmapData::lightmapColor)
      .Field("lightmapDir", &LightmapData::lightmapDir);
}

void RegisterLightmapSettings() {
  // The lightmaps setter drops the bool result, so a script learns of a refused list only from the
  // logged error. It must assign a whole list, because the getter hands out a copy.
  ClassBuilder<LightmapSettings>("LightmapSettings")
      .StaticProperty("lightmaps", &LightmapSettings::Lightmaps,
                      [](std::vector<std::shared_ptr<LightmapData>> list) { LightmapSettings::SetLightmaps(std::move(list)); })
      .StaticProperty("lightmapsMode", &LightmapSettings::GetLightmapsMode, &LightmapSettings::SetLightmapsMode)
      .Enum<LightmapsMode>("LightmapsMode", {{"NonDirectional", LightmapsMode::NonDirectional},
                                             {"CombinedDirectional", LightmapsMode::CombinedDirectional}});
}

}  // namespace engine
