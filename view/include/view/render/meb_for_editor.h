#pragma once
// _MEBForEditor (C++ MEBForEditor): the authoring preview of one environment piece. It works only while
// a scene is being authored; in the running game, which is all this client is, every operation
// returns at once and the component draws nothing.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace Vantor::View {

class MEBForEditor : public engine::Component {
 public:
  void UpdateAtlas() {}
  void UpdateSprite(engine::Sprite* sprite) { (void)sprite; }
};

}  // namespace Vantor::View
