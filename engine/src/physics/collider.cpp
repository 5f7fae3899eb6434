// Colliders: joining the World's list, and the ray tests of the two shapes.

#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/ray_box.h"
#include "core/exported_classes.h"
#include "physics/collider_list.h"

namespace engine {

namespace {
// The largest size_t can never be a real index, so it marks a collider that is in no list. A
// collider's listSlot_ has to hold this value before its first Add.
constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
}  // namespace

void ColliderList::Add(Collider& collider) {
  VANTOR_ASSERT(collider.listSlot_ == kNotListed, "a collider joined the collider list twice");
  // The size before push_back is the index that the new entry is about to get.
  collider.listSlot_ = colliders_.size();
  colliders_.push_back(&collider);
}

void ColliderList::Remove(Collider& collider) {
  // The bounds test comes first and guards the indexing after it; kNotListed fails it, so a
  // collider that never joined is not used as an index.
  VANTOR_ASSERT(collider.listSlot_ < colliders_.size() && colliders_[collider.listSlot_] == &collider,
                "a collider left a collider list it was not in");
  // Removing A from [A, B, C] puts C in slot 0, sets C's listSlot_ to 0 and drops the tail, which
  // leaves [C, B] without a search or a shift.
  Collider* last = colliders_.back();
  colliders_[collider.listSlot_] = last;
  last->listSlot_ = collider.listSlot_;
  colliders_.pop_back();
  // This must stay last. When the collider is itself the final entry, last points to it, and the
  // slot is still read and written above.
  collider.listSlot_ = kNotListed;
}

void Collider::OnEnable() { GetSceneObject()->GetWorld().System<ColliderList>().Add(*this); }

void Collider::OnDisable() { GetSceneObject()->GetWorld().System<ColliderList>().Remove(*this); }

std::optional<ColliderHit> CastAgainstBox(const Vector3& origin, const Vector3& direction, const Vector3& min,
                                          const Vector3& max, float maxDistance) {
  // The span is measured in multiples of direction, which need not be of unit length; maxDistance
  // is compared in the same measure.
  const std::optional<RayBoxSpan> span = RayThroughBox(origin, direction, min, max);
  // Inside the box (enter < 0 <= exit), behind the origin (exit < 0), or a zero direction (axis -1).
  if (!span || span->enterAxis < 0 || span->enter < 0.0f || span->enter > maxDistance) return std::nullopt;
  ColliderHit hit;
  hit.distance = span->enter;
  hit.point = origin + direction * span->enter;
  // Only the component of the axis through which the ray enters is set, so the normal is
  // perpendicular to one face of the box.
  hit.normal[span->enterAxis] = span->enterSign;
  return hit;
}

std::optional<ColliderHit> BoxCollider::Cast(const Ray& ray, float maxDistance) const {
  const Transform* t = GetTransform();
  // The inverse matrix is rebuilt only when the transform's version has moved on. A cached version
  // of 0 stands for nothing cached yet, and so forces a rebuild even if the transform also reports
  // 0.
  if (t->WorldVersion() != cachedVersion_ || cachedVersion_ == 0) {
    worldToLocal_ = t->GetWorldToLocalMatrix();
    cachedVersion_ = t->WorldVersion();
  }
  // In the box's own space the direction keeps the world ray's parameter, so distances stay world ones.
  const Vector3 half = size * 0.5f;
  // The direction is deliberately not normalized after the transform. For a box scaled by 2, a
  // unit direction becomes 0.5 long, so a face 3 local units away is met at parameter 6, the world
  // distance.
  std::optional<ColliderHit> hit = CastAgainstBox(worldToLocal_.MultiplyPoint3x4(ray.origin),
                                                  worldToLocal_.MultiplyVector(ray.direction), center - half,
                                                  center + half, maxDistance);
  if (!hit) return hit;
  // CastAgainstBox filled in a point in the box's space; it is replaced with the world one.
  hit->point = ray.GetPoint(hit->distance);
  // Normals go back through the inverse transpose.
  hit->normal = worldToLocal_.transpose().MultiplyVector(hit->normal).normalized();
  return hit;
}

std::optional<ColliderHit> SphereCollider::Cast(const Ray& ray, float maxDistance) const {
  const Transform* t = GetTransform();
  const Vector3 scale = t->GetLossyScale();
  // The largest absolute scale keeps the shape a sphere under uneven or mirrored scaling: radius
  // 0.5 with scale (1, -3, 2) gives 1.5.
  const float r = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
  if (!(r > 0.0f)) return std::nullopt;
  const Vector3 c = t->TransformPoint(center);
  const Vector3 oc = ray.origin - c;
  // These are the terms of t² + 2bt + q = 0, whose leading factor is 1 only for a unit direction.
  // From (0, 0, -5) along +z at a unit sphere on the origin, b is -5, q is 24, disc is 1 and the
  // distance is 4.
  const float b = Vector3::Dot(oc, ray.direction);
  const float q = Vector3::Dot(oc, oc) - r * r;
  if (q <= 0.0f) return std::nullopt;  // the ray starts inside
  const float disc = b * b - q;
  if (disc < 0.0f) return std::nullopt;
  // The smaller root is where the ray enters; it is negative when the sphere lies behind the
  // origin.
  const float distance = -b - std::sqrt(disc);
  if (distance < 0.0f || distance > maxDistance) return std::nullopt;
  ColliderHit hit;
  hit.distance = distance;
  hit.point = ray.GetPoint(distance);
  hit.normal = (hit.point - c).normalized();
  return hit;
}

void RegisterCollider() {
  // The field center is registered on the base, and both shapes name Collider as their base and
  // add only their own dimension.
  ClassBuilder<Collider>("Collider").Base<Component>().Field("center", &Collider::center);
}

void RegisterBoxCollider() {
  ClassBuilder<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
}

void RegisterSphereCollider() {
  ClassBuilder<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
}

}  // namespace engine
