#pragma once
// engine::LightmapSettings: the current World's list of lightmaps (engine::LightmapData: a colour and a
// direction texture) and its lightmap mode. Renderers address an entry by their lightmap index.
//
// Contract
// - The list holds at most kMaxLightmapIndex + 1 entries, the indices renderers can address; a longer
//   list is refused (logged) and nothing changes. Lightmaps() hands out the list as it is (entries are
//   shared: changing one changes the stored entry; store a changed list back with SetLightmaps).
// - Textures are held by Ref: a destroyed texture reads as null.
// - Mode starts NonDirectional. State of the current World; main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/texture.h"

namespace engine {

struct LightmapData {
  Ref<Texture2D> lightmapColor;
  Ref<Texture2D> lightmapDir;
};

enum class LightmapsMode : std::uint8_t { NonDirectional = 0, CombinedDirectional = 1 };

class LightmapSettings {
 public:
  // The largest index a renderer's lightmap index can name (254 and 255 have other meanings there).
  static constexpr int kMaxLightmapIndex = 253;

  LightmapSettings() = delete;

  static std::vector<std::shared_ptr<LightmapData>> Lightmaps();
  // False (logged) for a list longer than kMaxLightmapIndex + 1; null entries become empty ones.
  static bool SetLightmaps(std::vector<std::shared_ptr<LightmapData>> lightmaps);
  static LightmapsMode GetLightmapsMode();
  static void SetLightmapsMode(LightmapsMode mode);
};

}  // namespace engine
