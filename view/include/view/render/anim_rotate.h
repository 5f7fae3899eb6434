#pragma once
// Vantor::View::RotateAnimation: local Euler angles = lerp(from, to, v), in degrees, unclamped.
// Thread: main thread only.

#include "engine/math/vector3.h"
#include "view/render/anim_tween.h"

namespace Vantor::View {

class RotateAnimation : public TTweenAnimation {
 public:
  RotateAnimation() = default;

  engine::Vector3 from;
  engine::Vector3 to{180, 180, 180};

 protected:
  void TweenPlayIntervarl(float value) override;
};

}  // namespace Vantor::View
