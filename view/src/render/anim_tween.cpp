// TTweenAnimation: the tween position and the tween step (ends, ping-pong turns, repeats).

#include "view/render/anim_tween.h"

#include "anim_checks.h"
#include "engine/core/type_builder.h"

namespace Vantor::View {

engine::AnimationCurve TTweenAnimation::DefaultCurve() {
  return engine::AnimationCurve({engine::Keyframe(0.0f, 0.0f, 0.0f, 1.7f), engine::Keyframe(1.0f, 1.0f, 0.3f, 0.0f)});
}

// With fps at 1, fframe counts seconds. length_ is worked out here, so a later change of duration
// or delay does not reach it until this runs again.
void TTweenAnimation::TweenLoadFrame() {
  fps = 1.0f;
  length_ = duration + delay;
  isPingPong_ = false;
  mClock_ = isClock;
}

// Forward play starts at frame; backward play ignores it and starts at length_.
void TTweenAnimation::Play(float frame) {
  TweenLoadFrame();
  fframe = isClock ? frame : length_;
  PlayIntervarl();
  isPlaying_ = true;
}

// Maps seconds to a 0..1 position and applies nothing during the delay that opens a leg. With
// duration 2 and delay 1, t = 2 gives 0.5 going forward; going backward t falls from 3, and the
// first value applied is 1, at t = 2. A zero duration jumps to the end of the leg.
void TTweenAnimation::PlayIntervarl() {
  const float t = fframe;
  float normalised;
  if (mClock_) {
    if (t < delay) return;
    normalised = duration > 0.0f ? (t - delay) / duration : 1.0f;
  } else {
    if (length_ - t < delay) return;
    normalised = duration > 0.0f ? t / duration : 0.0f;
  }
  TweenPlayIntervarl(Curve(normalised));
}

bool TTweenAnimation::EndOrTurn(bool atForwardEnd) {
  const float end = atForwardEnd ? length_ : 0.0f;
  if (tweenType == TweenPlayType::PingPong && !isPingPong_) {
    fframe = end;
    mClock_ = !atForwardEnd;
    if (!isLoop) isPingPong_ = true;
    return false;
  }
  if (!isLoop && repeatCout_ < 1) {
    fframe = end;
    PlayIntervarl();
    // Cleared before ReportFinished, so that a Play called from there is not undone.
    isPlaying_ = false;
    ReportFinished();
    return true;
  }
  fframe += atForwardEnd ? -length_ : length_;
  if (!isLoop) --repeatCout_;
  return false;
}

// The ends are tested first and the position advances last, so a frame that crosses an end is
// dealt with in the next update.
void TTweenAnimation::OnUpdate(float deltaTime) {
  if (!isPlaying_) return;
  if (mClock_ && fframe >= length_) {
    if (EndOrTurn(true)) return;
  } else if (!mClock_ && fframe <= 0.0f) {
    if (EndOrTurn(false)) return;
  }
  ReportInterval();
  PlayIntervarl();
  fframe += (mClock_ ? fps : -fps) * deltaTime;
}

void TTweenAnimation::OnEnable() {
  FrameAnimation::OnEnable();
  // A negative startValue leaves the pose alone; otherwise it is fed to the curve directly, with
  // no delay applied.
  if (startValue >= 0.0f) {
    fframe = startValue;
    TweenPlayIntervarl(Curve(startValue));
  }
}

void TTweenAnimation::OnDestroy() {
  FrameAnimation::OnDestroy();
  animationCurve = engine::AnimationCurve();
}

void RegisterTweenPlayType() {
  engine::EnumBuilder<TweenPlayType>("TweenPlayType")
      .Value("Normal", TweenPlayType::Normal)
      .Value("PingPong", TweenPlayType::PingPong);
}

void RegisterTTweenAnimation() {
  using T = TTweenAnimation;
  // Numbers from scripts go through CheckFinite: with a NaN position both end tests in OnUpdate
  // are false, and the tween would never end.
  engine::ClassBuilder<T>("TTweenAnimation")
      .Base<FrameAnimation>()
      .Method("OnDestroy", &T::DestroyedHook)
      .Method("OnEnable", &T::EnabledHook)
      .Method("Stop", [](T& a) { a.Stop(); })
      .Method("Stop", [](T& a, int frame) { a.Stop(frame); })
      .Method("Play", [](T& a) { a.Play(); })
      .Method("Play", [](T& a, float frame) { a.Play(CheckFinite("Play", "frame", frame)); })
      .Field("animationCurve", &T::animationCurve)
      .Property("delay", [](const T& a) { return a.delay; },
                [](T& a, float v) { a.delay = CheckFinite("delay", "value", v); })
      .Property("duration", [](const T& a) { return a.duration; },
                [](T& a, float v) { a.duration = CheckFinite("duration", "value", v); })
      .Field("tweenType", &T::tweenType)
      .Property("startValue", [](const T& a) { return a.startValue; },
                [](T& a, float v) { a.startValue = CheckFinite("startValue", "value", v); });
}

}  // namespace Vantor::View
