#pragma once
// Atlas: a component holding an atlas of named pictures with its textures, drawing order, layer and
// material, set by the content tools (vantor-pack's NAME.atlas folders). The environment batches draw
// from it; the UI toolkit looks pictures up by name.
//
// - names and sprites are parallel lists; map (name -> picture) is built on the first lookup, the first
//   of two equal names winning. Lists of unequal length map the pairs they share.
// - tmpOrder: base drawing order (the environment batches draw at tmpOrder + 10); LayerName: the batches'
//   layer, empty for the default; Mat: the batches' material, null for the shared UI material.
// Pictures and textures are held through Refs: a destroyed one reads as null.
// Thread: main thread only.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

class Atlas final : public engine::Component {
 public:
  std::vector<std::string> names;
  std::vector<engine::Ref<engine::Sprite>> sprites;
  engine::Ref<engine::Texture2D> tex;
  engine::Ref<engine::Texture2D> alphaTex;
  int tmpOrder = 0;
  std::string LayerName;
  engine::Ref<engine::Material> Mat;

  // Builds the name map once.
  void Init();
  // Null for an empty or unknown name.
  engine::Sprite* GetSpriteByName(std::string_view name);

 private:
  std::unordered_map<std::string, engine::Ref<engine::Sprite>> map;
  bool mapped_ = false;
};
