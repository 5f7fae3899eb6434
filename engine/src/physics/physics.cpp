// Physics::Raycast: one pass over the World's collider list, keeping the nearest hit.

#include "engine/physics/physics.h"

#include <cmath>
#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "core/exported_classes.h"
#include "physics/collider_list.h"

namespace engine {

Transform* RaycastHit::GetTransform() const {
  // The hit holds a Ref, so the collider is looked up at each call and a null result is passed on
  // as a null transform.
  Collider* c = collider.Get();
  return c ? c->GetTransform() : nullptr;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  // The negated test rejects NaN as well as negative ranges, while infinity passes. A zero
  // direction points nowhere and counts as a miss.
  if (!(maxDistance >= 0.0f) || ray.direction == Vector3::zero) return std::nullopt;
  // Bits are tested as unsigned, so that layer 31, the sign bit of the int, works like the others.
  const auto mask = static_cast<std::uint32_t>(layerMask);
  const Collider* best = nullptr;
  ColliderHit bestHit;
  for (const Collider* collider : World::Current().System<ColliderList>().All()) {
    // Layer 3 is bit value 8, so a mask of 9 admits layers 0 and 3. The check precedes the cast to
    // spare the geometry work.
    if (!(mask & (1u << collider->GetSceneObject()->GetLayer()))) continue;
    // The range shrinks to the best distance so far, so farther colliders are refused inside Cast.
    // Its limit is inclusive, which lets an equal distance through to the tie rule below.
    const std::optional<ColliderHit> hit = collider->Cast(ray, best ? bestHit.distance : maxDistance);
    if (!hit) continue;
    // On a tie the lower instance id wins, which keeps the result independent of list order, since
    // removal reshuffles the list.
    if (best && hit->distance == bestHit.distance && collider->GetInstanceID() > best->GetInstanceID()) continue;
    best = collider;
    bestHit = *hit;
  }
  if (!best) return std::nullopt;
  // The list is walked through const pointers, but the Ref given to callers is to a mutable
  // collider, hence the cast.
  return RaycastHit{bestHit.point, bestHit.normal, bestHit.distance, Ref<Collider>(const_cast<Collider*>(best))};
}

void RegisterRaycastHit() {
  ClassBuilder<RaycastHit>("RaycastHit", ClassKind::Value)
      .Field("point", &RaycastHit::point)
      .Field("normal", &RaycastHit::normal)
      .Field("distance", &RaycastHit::distance)
      .Field("collider", &RaycastHit::collider)
      .Property("transform", &RaycastHit::GetTransform);
}

void RegisterPhysics() {
  ClassBuilder<Physics>("Physics")
      .StaticProperty("DefaultRaycastLayers", [] { return Physics::kDefaultRaycastLayers; })
      .StaticProperty("AllLayers", [] { return Physics::kAllLayers; })
      // Physics.Raycast(ray [, maxDistance [, layerMask]]) -> hit?, hit (nil when nothing is hit).
      .Static("Raycast", [](const Ray& ray, std::optional<float> maxDistance, std::optional<int> layerMask) {
        // Omitted arguments mean an unlimited range and the default layers. Infinity passes the
        // range check in Raycast, and no distance exceeds it.
        std::optional<RaycastHit> hit = Physics::Raycast(ray, maxDistance.value_or(std::numeric_limits<float>::infinity()),
                                                         layerMask.value_or(Physics::kDefaultRaycastLayers));
        const bool found = hit.has_value();
        return std::make_tuple(found, std::move(hit));
      });
}

}  // namespace engine
