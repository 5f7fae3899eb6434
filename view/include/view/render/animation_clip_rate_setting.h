#pragma once
// AnimationClipRateSetting: before its first frame, gives a state-machine animator (`Anim`, the one on
// its object unless set) the playback speed `FrameRate` and plays the state named `AnimClipName`.
// Without an animator it logs a warning and does nothing. Thread: main thread only.

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Vantor::View {

class AnimationClipRateSetting final : public engine::Component {
 public:
  engine::Ref<engine::Animator> Anim;
  float FrameRate = 1.0f;
  std::string AnimClipName;

 protected:
  void Start() override;
};

}  // namespace Vantor::View
