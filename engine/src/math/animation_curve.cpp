// engine::AnimationCurve: keyed cubic Hermite segments, clamped at both ends.

#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

namespace {

// Evaluates a value over time from a list of keys that is kept in ascending time order. SetKeys
// establishes that order with a sort, while AddKey and RemoveKey preserve it, because both AddKey
// and Evaluate find their place by binary search. Evaluate handles the ends itself and passes the
// two keys around the requested time to Hermite for blending.
bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  // A non-finite tangent makes the segment a step: a.value holds until b's time is reached.
  // Returning early also avoids infinity times zero, which would give NaN at s = 0.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time while s runs from 0 to 1, so each is scaled by span. With
  // values 0 and 10, zero tangents and s = 0.25, the weight of b is 0.15625 and the result is
  // 1.5625.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // Stable, so keys that share a time keep the order they were given in. Such duplicates stay in
  // the list; only AddKey replaces a key at an equal time.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
  if (at != keys_.end() && at->time == key.time)
    *at = key;
  else
    at = keys_.insert(at, key);
  // The index is taken from the iterator insert returned, since inserting may reallocate and
  // invalidate the old one.
  return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) return;
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns above guarantee a key on each side, so right is neither begin() nor end(). A
  // time equal to a key's starts the segment to its right.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  return Hermite(*(right - 1), *right, time);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Using the chord's slope at both inner tangents makes the cubic a straight line. From (0, 0) to
  // (2, 10) the slope is 5, and at time 1 the tangent terms cancel (1.25 - 1.25), leaving 5.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

void RegisterKeyframe() {
  ClassBuilder<Keyframe>("Keyframe", ClassKind::Value)
      .Constructor<>()
      .Constructor<float, float>()
      .Constructor<float, float, float, float>()
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
}

void RegisterAnimationCurve() {
  // Assigning keys goes through SetKeys, so a list from a script is sorted before it is evaluated.
  ClassBuilder<AnimationCurve>("AnimationCurve", ClassKind::Value)
      .Constructor<>()
      .Constructor([](std::vector<Keyframe> keys) { return AnimationCurve(std::move(keys)); })
      .Property("keys", [](const AnimationCurve& c) { return c.Keys(); },
                [](AnimationCurve& c, std::vector<Keyframe> keys) { c.SetKeys(std::move(keys)); })
      .Property("length", &AnimationCurve::Length)
      .Method("Evaluate", &AnimationCurve::Evaluate)
      .Method("AddKey", [](AnimationCurve& c, const Keyframe& k) { return c.AddKey(k); })
      .Method("AddKey", [](AnimationCurve& c, float time, float value) { return c.AddKey(time, value); })
      .Method("RemoveKey", &AnimationCurve::RemoveKey)
      .Static("Linear", &AnimationCurve::Linear)
      .Static("EaseInOut", &AnimationCurve::EaseInOut);
}

}  // namespace engine
