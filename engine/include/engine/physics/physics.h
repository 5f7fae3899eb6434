#pragma once
// engine::Physics: ray casts against the colliders of the current World; engine::RaycastHit, what one
// reports.
//
// Contract
// - Raycast finds the nearest hit of every active and enabled collider whose object's layer is in
//   `layerMask`, at a distance in [0, maxDistance] from the ray's origin. The default mask takes every
//   layer but "Ignore Raycast" (layer 2). A ray of zero direction, or a negative or NaN distance, hits
//   nothing.
// - Equal distances: the collider enabled first wins.
// - RaycastHit holds its collider by Ref: a destroyed one reads as null (and its transform too).
// Thread: main thread only.

#include <limits>
#include <optional>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Ref<Collider> collider;

  Transform* GetTransform() const;
};

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int kAllLayers = ~0;

  Physics() = delete;

  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                           int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
