#pragma once
// Vantor::View::FantasyLineAnimation: a move along the line from -> to with a sideways bulge: local
// position = lerp(from, to, v) + (-c * sinResult, c * cosResult, 0) for c = fantasyCurve(v), the
// offset perpendicular to the line in the x-y plane, scaled by the line's length (sinResult and
// cosResult are fixed at each start). Locked axes as in LineAnimation. With IsLineDirection the
// object turns (z) along the curve's slope over one frame time, 180 degrees more on a backward run;
// in a frame of zero time there is no slope and the rotation is left as it is.
// Thread: main thread only.

#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "view/render/anim_tween.h"

namespace Vantor::View {

class FantasyLineAnimation : public TTweenAnimation {
 public:
  FantasyLineAnimation() = default;

  engine::AnimationCurve fantasyCurve{{engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 0, 0, 0)}};
  float fantasyCurveRange = 1.0f;
  engine::Vector3 isLockAxes{0, 0, 1};
  engine::Vector3 from;
  engine::Vector3 to;
  bool IsLineDirection = false;

  float sinResult() const { return sinResult_; }
  float cosResult() const { return cosResult_; }

 protected:
  void TweenLoadFrame() override;
  void TweenPlayIntervarl(float value) override;

 private:
  float sinResult_ = 0.0f;
  float cosResult_ = 0.0f;
};

}  // namespace Vantor::View
