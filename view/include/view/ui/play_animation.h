#pragma once
// PlayAnimation (a global script class): plays a legacy clip on a pointer event (see PointerPlay).
// Start() takes the clip-animation component of the object or its parents when `animation1` is unset;
// Play(dir) hands it to LuaHelper.PlayAnimation with `stateName` ("" = the default clip). Without an
// animation, Play does nothing.
//
// Thread: main thread only.

#include "engine/animation/animation.h"
#include "view/ui/pointer_play.h"

namespace Vantor::View {

class PlayAnimation final : public PointerPlay {
 public:
  engine::Ref<engine::Animation> animation1;

  void Play(int dir) override;

 protected:
  void Start() override;
};

}  // namespace Vantor::View
