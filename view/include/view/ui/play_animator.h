#pragma once
// PlayAnimator (a global script class): plays an animator state on a pointer event (see PointerPlay).
// Start() takes the state-machine animator of the object or its parents when `animator` is unset;
// Play(dir) hands it to LuaHelper.PlayAnimator with `stateName` ("" = the current state). Without an
// animator, Play does nothing.
//
// Thread: main thread only.

#include "engine/animation/animator.h"
#include "view/ui/pointer_play.h"

namespace Vantor::View {

class PlayAnimator final : public PointerPlay {
 public:
  engine::Ref<engine::Animator> animator;

  void Play(int dir) override;

 protected:
  void Start() override;
};

}  // namespace Vantor::View
