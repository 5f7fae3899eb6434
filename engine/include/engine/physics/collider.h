#pragma once
// engine::Collider and its shapes, BoxCollider and SphereCollider: what Physics::Raycast hits.
//
// Contract
// - A collider takes part in ray casts while it is enabled and its object is active in the hierarchy
//   (it joins its World's collider list on OnEnable and leaves it on OnDisable).
// - `center` is in the object's local space; the shape follows the transform's position, rotation and
//   scale (a box exactly, as an oriented box; a sphere's radius by the largest absolute world scale).
// - A ray that starts inside a shape does not hit it; neither does a shape behind the ray's origin.
// - A transform with a zero scale makes its box hit nothing.
// Thread: main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

// Where a ray meets a shape: world units, the normal of unit length.
struct ColliderHit {
  float distance = 0.0f;
  Vector3 point;
  Vector3 normal;
};

class Collider : public Component {
 public:
  Vector3 center{0, 0, 0};

  // The nearest point of the shape along `ray` at a distance in [0, maxDistance], or none.
  virtual std::optional<ColliderHit> Cast(const Ray& ray, float maxDistance) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ColliderList;
  std::size_t listSlot_ = static_cast<std::size_t>(-1);
};

class BoxCollider final : public Collider {
 public:
  Vector3 size{1, 1, 1};

  std::optional<ColliderHit> Cast(const Ray& ray, float maxDistance) const override;

 private:
  // World-to-local matrix, rebuilt when the transform's world version moves on.
  mutable Matrix4x4 worldToLocal_;
  mutable std::uint64_t cachedVersion_ = 0;
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  std::optional<ColliderHit> Cast(const Ray& ray, float maxDistance) const override;
};

// The ray against a box [min, max] in the space the ray is given in; `direction` need not be of unit
// length (distances are in units of its length). Shared by BoxCollider and what measures it.
std::optional<ColliderHit> CastAgainstBox(const Vector3& origin, const Vector3& direction, const Vector3& min,
                                          const Vector3& max, float maxDistance);

}  // namespace engine
