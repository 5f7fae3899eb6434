#pragma once
// engine::Tween: values that move from a start to an end over time, stepped once per frame.
//
//   engine::Tween::Value(source->GetSceneObject(), 0.0f, 1.0f, 1.5f)
//       .SetEase(engine::Ease::OutQuad)
//       .OnUpdate([keep = engine::Ref<AudioSource>(source)](float v) { if (keep) keep->SetVolume(v); })
//       .OnComplete([] { ... });
//   engine::Tween::Cancel(object);   // every tween of that object, without their completion callbacks
//
// Kinds: Value (a plain float handed to OnUpdate, or a Vector3 handed to OnUpdateVector), Move /
// MoveLocal (world / local position), MoveLocalY (the local y alone: x and z stay free for others),
// Scale (local scale) and Fade (the alpha of a component implementing AlphaTarget: UI graphics and
// canvas groups).
//
// Easing: one of the Ease curves, or an AnimationCurve evaluated at t (SetEase(curve)): its value is the
// eased progress, unclamped, and the tween ends on from + (to - from) * curve(1).
//
// Contract
// - Owner: every tween belongs to a scene object (the target for Move, Scale and Fade). It dies with it:
//   once the object (or a Fade's component) is destroyed the tween is dropped without further callbacks.
//   Cancel(object) drops the object's tweens the same way.
// - Timing: a tween first steps in the frame after the one it was made in, with that frame's delta
//   (scaled time unless SetIgnoreTimeScale(true); a time scale of 0 holds it). Its delay counts from
//   its first step; when the delay has passed, Move, Scale and Fade read their start value from the
//   target (unless one was given), OnStart runs, and the value follows ease(t) for t = time since the
//   delay / duration, clamped to [0, 1]. At t = 1 the end value is set, OnUpdate and then OnComplete
//   run, and the tween ends. A duration of 0 or less ends at its first step after the delay.
// - OnUpdate receives the value for a float Value and Fade, and the eased progress (0..1, may overshoot
//   for the Back and Elastic eases and for curves) for the others; OnUpdateVector receives the tween's
//   value as a vector (for MoveLocalY and Fade in x).
// - Order: tweens step in the order they were made; callbacks may start and cancel tweens (a tween made
//   in a callback steps from the next frame). An exception from a callback is logged and ends that tween.
// - Driving: the tweens of a World live on one component (TweenRunner) of a scene object named
//   "TweenRunner" that survives scene loads; Tween makes it on first use in World::Current().
// - Handles: a TweenHandle is weak; configuring or cancelling an ended tween does nothing.
// Thread: main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

namespace engine {

class SceneObject;

// ORDER Ease: kEaseFunctions in tween_ease.cpp.
enum class Ease : std::uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  OutElastic, OutBounce,
  Count
};

// ease(t) for t in [0, 1]: 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

// A component whose alpha a Fade tween drives (UI graphics, groups).
class AlphaTarget {
 public:
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;

 protected:
  ~AlphaTarget() = default;
};

// The per-World driver of the tweens (see above). Made by Tween; not for direct use.
class TweenRunner final : public Component {
 public:
  TweenRunner();
  ~TweenRunner() override;
  const char* TypeName() const override { return "TweenRunner"; }

 protected:
  void Update() override;

 private:
  friend class Tween;
  friend class TweenHandle;
  struct Entry;
  struct State;

  static TweenRunner* ForCurrentWorld();
  Entry* Add(std::unique_ptr<Entry> entry);
  Entry* Find(std::uint64_t id) const;
  void Kill(Entry& entry);
  void Step(Entry& entry, double scaledDelta, double unscaledDelta, std::int64_t frame);
  void Compact();

  std::unique_ptr<State> state_;
};

class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(const AnimationCurve& curve);
  TweenHandle& SetIgnoreTimeScale(bool ignore);
  // Start value in place of the one read from the target when the delay ends (Move, Scale, Fade).
  TweenHandle& SetFrom(const Vector3& from);
  TweenHandle& SetFrom(float from);
  TweenHandle& OnStart(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void(float)> callback);
  TweenHandle& OnUpdateVector(std::function<void(const Vector3&)> callback);
  TweenHandle& OnComplete(std::function<void()> callback);

  bool IsRunning() const;
  void Cancel();
  std::uint64_t Id() const { return id_; }

 private:
  friend class Tween;
  friend class TweenRunner;
  TweenHandle(Ref<TweenRunner> runner, std::uint64_t id) : runner_(std::move(runner)), id_(id) {}
  template <class Change>
  TweenHandle& Edit(Change change);

  Ref<TweenRunner> runner_;
  std::uint64_t id_ = 0;
};

class Tween {
 public:
  Tween() = delete;

  // A null or destroyed owner gives a handle that is not running.
  static TweenHandle Value(SceneObject* owner, float from, float to, float seconds);
  static TweenHandle Value(SceneObject* owner, const Vector3& from, const Vector3& to, float seconds);
  static TweenHandle Move(SceneObject* target, const Vector3& to, float seconds);
  static TweenHandle MoveLocal(SceneObject* target, const Vector3& to, float seconds);
  static TweenHandle MoveLocalY(SceneObject* target, float y, float seconds);
  static TweenHandle Scale(SceneObject* target, const Vector3& to, float seconds);
  // `target` must implement AlphaTarget (else a warning is logged and nothing runs).
  static TweenHandle Fade(Component* target, float to, float seconds);

  // Drops every running tween of the object; returns how many.
  static std::size_t Cancel(const SceneObject* owner);
  static bool IsTweening(const SceneObject* owner);
  // Running tweens of the current World.
  static std::size_t RunningCount();

 private:
  // kind: a TweenKind of tween.cpp.
  static TweenHandle Start(SceneObject* owner, Component* fadeTarget, int kind, const Vector3& to, float seconds);
};


}  // namespace engine
