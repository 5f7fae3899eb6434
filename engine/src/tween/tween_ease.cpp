// The easing curves of engine::Tween (the common Penner forms). Every curve gives 0 at t = 0 and 1 at
// t = 1; the Back and Elastic curves overshoot in between.

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/math/mathf.h"
#include "engine/tween/tween.h"

namespace engine {

namespace {

// Maps an Ease value and a progress t to an eased progress. EaseValue answers the ends of the
// range itself and sends what lies strictly between to a table of functions indexed by the enum's
// number, so the table's order is part of its contract. Only the input is limited: a curve may
// still return less than 0 or more than 1. The functions keep no state.
constexpr float kBack = 1.70158f;
// About 2.5949, the larger overshoot used by the two-sided Back curve.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. Since n equals d squared, the first reaches 1 at t = 1/d;
// the later ones are shifted to their own low point and raised. For t = 0.5 the second applies:
// 0.5 - 1.5/2.75 is about -0.0455, giving 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

using EaseFn = float (*)(float);

// ORDER Ease
constexpr std::array<EaseFn, static_cast<std::size_t>(Ease::Count)> kEaseFunctions = {
    [](float t) { return t; },
    [](float t) { return t * t; },
    [](float t) { return 1.0f - (1.0f - t) * (1.0f - t); },
    [](float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f; },
    [](float t) { return t * t * t; },
    [](float t) { return 1.0f - std::pow(1.0f - t, 3.0f); },
    [](float t) { return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f; },
    [](float t) { return 1.0f - std::cos(t * Mathf::PI / 2.0f); },
    [](float t) { return std::sin(t * Mathf::PI / 2.0f); },
    [](float t) { return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f; },
    [](float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); },
    [](float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); },
    [](float t) {
      // The bare exponentials miss the ends slightly, giving about 0.0005 at 0 and 0.9995 at 1, so
      // both are pinned.
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    },
    [](float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; },
    [](float t) {
      // u runs from -1 to 0, which mirrors the curve above; t = 0.5 gives about 1.088, already
      // past the target.
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    },
    [](float t) {
      // Each half works on a doubled t and is halved again, so they join at 0.5. At t = 0.25 the
      // result is about -0.1.
      if (t < 0.5f) return (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f;
      return (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
    },
    [](float t) {
      // At t = 1 the decaying sine still adds about 0.0005, so the end is pinned.
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      constexpr float c = 2.0f * Mathf::PI / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    },
    &OutBounce,
};

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  const auto index = static_cast<std::size_t>(ease);
  // Ease::Count or a number beyond it has no table entry and falls back to linear.
  if (index >= kEaseFunctions.size()) return t;
  return kEaseFunctions[index](t);
}

}  // namespace engine
