/*
 * Finds sprites by name through a map built once, on the first lookup or an earlier Init, from two
 * parallel lists.
 */
#include "view/render/atlas.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "exported_classes.h"

void Atlas::Init() {
  // Later changes to names or sprites are not seen once this flag is set.
  if (mapped_) return;
  mapped_ = true;
  const std::size_t pairs = std::min(names.size(), sprites.size());
  // Surplus entries are ignored, so 3 names and 2 sprites give 2 pairs; of duplicate names the
  // first wins.
  for (std::size_t i = 0; i < pairs; ++i) map.try_emplace(names[i], sprites[i]);
}

engine::Sprite* Atlas::GetSpriteByName(std::string_view name) {
  Init();
  if (name.empty()) return nullptr;
  const auto it = map.find(std::string(name));
  return it == map.end() ? nullptr : it->second.Get();
}

void RegisterAtlas() {
  // Content fills the fields; scripts look pictures up and read the alpha texture.
  engine::ClassBuilder<Atlas>("Atlas")
      .Base<engine::Component>()
      .ContentField("names", &Atlas::names)
      .ContentField("sprites", &Atlas::sprites)
      .ContentField("tex", &Atlas::tex)
      .Field("alphaTex", &Atlas::alphaTex)
      .ContentField("tmpOrder", &Atlas::tmpOrder)
      .ContentField("LayerName", &Atlas::LayerName)
      .ContentField("Mat", &Atlas::Mat)
      .Method("GetSpriteByName", &Atlas::GetSpriteByName);
}
