#pragma once
// engine::LayerMask: layers by name over the current World's layer names (World::LayerToName; built
// in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI").
// Thread: main thread only.

#include <span>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  LayerMask() = delete;

  // -1 for an unknown name (or no World).
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Bit i set for each named layer i; unknown names add nothing.
  static int GetMask(std::span<const std::string> names);
};

}  // namespace engine
