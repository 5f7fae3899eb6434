/*
 * Puts a pair of textures into one slot of the engine's global lightmap list. The list is fetched,
 * grown until the slot exists, given a new entry and handed back whole. The lightmap mode changes
 * only after the engine has accepted the list.
 */
#include "foundation/scripting/light_helper.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/render/lightmap_settings.h"

namespace Vantor::Utils {

bool LightHelper::SetLightMapSetting(std::uint32_t index, engine::Texture2D* nearMap, engine::Texture2D* farMap) {
  // Tested before the list grows, since the loop below would otherwise add entries up to whatever
  // index was passed. The maximum itself is allowed.
  if (index > static_cast<std::uint32_t>(engine::LightmapSettings::kMaxLightmapIndex)) {
    engine::Log::Error("LightHelper.SetLightMapSetting: lightmap index " + std::to_string(index) +
                       " is beyond the largest a renderer can address (" +
                       std::to_string(engine::LightmapSettings::kMaxLightmapIndex) + ")");
    return false;
  }
  // With two entries and index 3, the loop adds two, giving size 4.
  std::vector<std::shared_ptr<engine::LightmapData>> lightmaps = engine::LightmapSettings::Lightmaps();
  while (lightmaps.size() <= index) lightmaps.push_back(std::make_shared<engine::LightmapData>());
  // A copy of the entry: the list hands out stored entries, and the change is stored back below.
  auto entry = std::make_shared<engine::LightmapData>(lightmaps[index] ? *lightmaps[index] : engine::LightmapData{});
  // A null texture leaves that half of the slot as it was.
  if (farMap) entry->lightmapColor = engine::Ref<engine::Texture2D>(farMap);
  if (nearMap) entry->lightmapDir = engine::Ref<engine::Texture2D>(nearMap);
  lightmaps[index] = std::move(entry);
  if (!engine::LightmapSettings::SetLightmaps(std::move(lightmaps))) return false;
  engine::LightmapSettings::SetLightmapsMode(engine::LightmapsMode::NonDirectional);
  return true;
}

void RegisterLightHelper() {
  engine::ClassBuilder<LightHelper>("Vantor.Utils.LightHelper")
      .Static("SetLightMapSetting", [](std::uint32_t index, engine::Texture2D* nearMap, engine::Texture2D* farMap) {
        // The result is dropped here, so scripts get no return value.
        LightHelper::SetLightMapSetting(index, nearMap, farMap);
      });
}

}  // namespace Vantor::Utils
