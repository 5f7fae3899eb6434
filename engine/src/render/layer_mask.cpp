/*
 * Translates between layer names and numbers through the current World, and folds several names
 * into one bit mask of the kind Physics::Raycast tests. Without a World, a name gives -1 and a
 * number an empty string.
 */
#include "engine/render/layer_mask.h"

#include <optional>
#include <vector>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "core/exported_classes.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
  World* world = World::CurrentOrNull();
  return world ? world->NameToLayer(name) : -1;
}

std::string LayerMask::LayerToName(int layer) {
  World* world = World::CurrentOrNull();
  return world ? world->LayerToName(layer) : std::string();
}

int LayerMask::GetMask(std::span<const std::string> names) {
  unsigned mask = 0;
  for (const std::string& name : names) {
    const int layer = NameToLayer(name);
    // Names on layers 0 and 3 give 1 | 8 = 9. Unknown names are skipped, since shifting by a
    // negative number is undefined, and a repeated name sets the same bit again.
    if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  }
  return static_cast<int>(mask);
}

void RegisterLayerMask() {
  using Name = std::optional<std::string>;
  ClassBuilder<LayerMask>("LayerMask")
      .Static("NameToLayer", &LayerMask::NameToLayer)
      .Static("LayerToName", &LayerMask::LayerToName)
      // Scripts pass the names as separate arguments (up to eight) or as one list.
      .Static("GetMask",
              [](std::string first, Name b, Name c, Name d, Name e, Name f, Name g, Name h) {
                // The first name is required and omitted ones are passed over, so both script
                // forms end in the same GetMask.
                std::vector<std::string> names{std::move(first)};
                for (Name* more : {&b, &c, &d, &e, &f, &g, &h})
                  if (*more) names.push_back(std::move(**more));
                return LayerMask::GetMask(names);
              })
      .Static("GetMask", [](const std::vector<std::string>& names) { return LayerMask::GetMask(names); });
}

}  // namespace engine
