#pragma once
// engine::AnimationCurve: a curve through keyframes, each a time, a value and the tangents (slopes)
// with which the curve enters and leaves it.
//
// - Between two keys the curve is the cubic Hermite segment with the left key's out-tangent and the
//   right key's in-tangent (slopes per unit of time): keys (0, 0, in 0, out 1.7) and (1, 1, in 0.3,
//   out 0) give 1.7t - 0.7t^2, 0.675 at 0.5. An infinite tangent on either side holds the left key's
//   value over the segment (a step).
// - Outside the keys the curve is clamped: the first key's value before it, the last key's after it.
//   No keys: 0 everywhere.
// - Keys stay sorted by time; a key added at the time of another replaces it.
// It is a plain value (copied with its keys) and a content value: a field of this type reads from a
// content map {keys: [{time, value, inTangent, outTangent}, ...]}.
//
// Thread: a plain value; any thread.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  Keyframe() = default;
  Keyframe(float time_, float value_) : time(time_), value(value_) {}
  Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  const std::vector<Keyframe>& Keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int Length() const { return static_cast<int>(keys_.size()); }
  // The index the key took.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Out of range: nothing.
  void RemoveKey(int index);

  float Evaluate(float time) const;

  // A straight line from (t0, v0) to (t1, v1); an ease in and out between them (flat at both ends).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
