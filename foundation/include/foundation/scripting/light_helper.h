#pragma once
// LightHelper (Vantor.Utils): sets one entry of the engine's lightmap list for scripts.
//
// SetLightMapSetting(index, near, far): the list grows with empty entries until `index` is inside it;
// the entry's colour map becomes `far` and its direction map `near` (each only when given); the list
// is stored back and the lightmap mode set to non-directional. An index beyond the largest one the
// engine's renderers can address (engine::LightmapSettings::kMaxLightmapIndex) logs an error and
// changes nothing.
// Thread: main thread only.

#include <cstdint>

#include "engine/render/texture.h"

namespace Vantor::Utils {

class LightHelper {
 public:
  LightHelper() = delete;
  static bool SetLightMapSetting(std::uint32_t index, engine::Texture2D* nearMap, engine::Texture2D* farMap);
};

}  // namespace Vantor::Utils
