#pragma once
// The World's active and enabled colliders, the list Physics::Raycast walks. A collider joins on
// OnEnable and leaves on OnDisable, which the engine always runs before it frees one, so the list
// holds plain pointers; removal swaps the last entry into the gap (order carries no meaning: ties in
// a cast are broken by instance id).

#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class Collider;

class ColliderList final : public WorldSystem {
 public:
  explicit ColliderList(World&) {}
  const char* SystemName() const override { return "ColliderList"; }

  void Add(Collider& collider);
  void Remove(Collider& collider);
  const std::vector<Collider*>& All() const { return colliders_; }

 private:
  std::vector<Collider*> colliders_;
};

}  // namespace engine
