#pragma once
// The slab test of a ray against an axis-aligned box, shared by Bounds.IntersectRay and the box
// collider's cast. Inline: the collider's cast is a measured hot loop.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/math/vector3.h"

namespace engine {

// Where the line origin + t * direction runs inside [min, max]: t from `enter` to `exit`. The face
// entered lies across `enterAxis` (-1 when no axis bounds the entry: a zero direction), its normal
// `enterSign` along that axis.
struct RayBoxSpan {
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
};

// Nullopt when the line misses the box. An axis the direction runs parallel to is tested by position
// alone, so no infinities arise from dividing by it.
inline std::optional<RayBoxSpan> RayThroughBox(const Vector3& origin, const Vector3& direction, const Vector3& min,
                                               const Vector3& max) {
  constexpr float kParallel = 1e-12f;
  RayBoxSpan span;
  for (int a = 0; a < 3; ++a) {
    const float o = origin[a];
    const float d = direction[a];
    if (std::abs(d) < kParallel) {
      if (o < min[a] || o > max[a]) return std::nullopt;
      continue;
    }
    const float inv = 1.0f / d;
    float t1 = (min[a] - o) * inv;
    float t2 = (max[a] - o) * inv;
    // Entering through the min face while moving up the axis; its normal points down it.
    float enterSign = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      enterSign = 1.0f;
    }
    if (t1 > span.enter) {
      span.enter = t1;
      span.enterAxis = a;
      span.enterSign = enterSign;
    }
    span.exit = std::min(span.exit, t2);
    if (span.enter > span.exit) return std::nullopt;
  }
  return span;
}

}  // namespace engine
