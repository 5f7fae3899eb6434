#pragma once
// Vantor::View::ScaleAnimation: local scale = lerp(from, to, v), unclamped.
// Thread: main thread only.

#include "engine/math/vector3.h"
#include "view/render/anim_tween.h"

namespace Vantor::View {

class ScaleAnimation : public TTweenAnimation {
 public:
  ScaleAnimation() = default;

  engine::Vector3 from{0.5f, 0.5f, 0.5f};
  engine::Vector3 to{1.0f, 1.0f, 1.0f};

 protected:
  void TweenPlayIntervarl(float value) override;
};

}  // namespace Vantor::View
