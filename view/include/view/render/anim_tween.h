#pragma once
// Vantor::View::TTweenAnimation: a time-based tween on the frame counter (fps 1, over delay +
// duration seconds). Each step evaluates the easing curve and hands the eased value (curve(0) at the
// start, curve(1) at the end; the curve may overshoot) to TweenPlayIntervarl(v). Plays once, looped,
// repeated, forward, backward or ping-pong (TweenPlayType).
//
// Contract
// - Play(float) starts even at a zero length; backward (isClock false) it starts at the end.
// - A duration of 0 or less shows curve(1) on a forward run once the delay has passed, curve(0) on a
//   backward run and a ping-pong's return leg; the curve is never evaluated at NaN.
// - OnEnable: the root's (which may Play), then, when startValue >= 0, fframe = startValue and the
//   value curve(startValue) is shown, playing or not.
// - The default curve is keys (0, 0, 0, 1.7), (1, 1, 0.3, 0): 1.7t - 0.7t^2.
// Thread: main thread only.

#include <cstdint>

#include "engine/math/animation_curve.h"
#include "view/render/anim_frame.h"

namespace Vantor::View {

enum class TweenPlayType : std::int32_t { Normal = 0, PingPong = 1 };

class TTweenAnimation : public FrameAnimation {
 public:
  engine::AnimationCurve animationCurve = DefaultCurve();
  float delay = 0.0f;
  float duration = 1.0f;
  TweenPlayType tweenType = TweenPlayType::Normal;
  float startValue = -1.0f;

  bool mClock() const { return mClock_; }
  bool isPingPong() const { return isPingPong_; }

  using FrameAnimation::Play;
  using FrameAnimation::Stop;
  void Play(float frame) override;
  void Stop(int frame) override { FrameAnimation::Stop(frame); }

  static engine::AnimationCurve DefaultCurve();

 protected:
  TTweenAnimation() = default;

  // Prepares a start: fps 1, length = duration + delay, the outward leg not done, mClock = isClock.
  virtual void TweenLoadFrame();
  virtual void TweenPlayIntervarl(float value) { (void)value; }
  void PlayIntervarl() override;
  void OnUpdate(float deltaTime) override;
  void OnEnable() override;
  void OnDestroy() override;

  float Curve(float t) const { return animationCurve.Evaluate(t); }

  bool mClock_ = false;
  bool isPingPong_ = false;

 private:
  // At an end of the run: turns a ping-pong, starts the next pass, or ends the last one (true).
  bool EndOrTurn(bool atForwardEnd);
};

}  // namespace Vantor::View
