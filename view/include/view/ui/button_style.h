#pragma once
// ButtonStyle (global): re-applies the colours of its texts whenever an animated value
// (`colorChanged`) moves, so that an animation of that value forces a colour refresh. At start,
// `texts` is filled with every text below the object when it is empty. Fields are set by content;
// scripts see none of them.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class ButtonStyle final : public engine::Component {
 public:
  float colorChanged = 0.0f;
  float lastColorChange = -1.0f;
  std::vector<engine::Ref<engine::Text>> texts;

 protected:
  void Start() override;
  void Update() override;
};
