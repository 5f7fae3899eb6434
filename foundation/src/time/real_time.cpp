/*
 * Gives the current world's unscaled time and delta time as floats, or 0 when there is no current
 * world.
 */
#include "foundation/time/real_time.h"

#include "engine/core/world.h"

float RealTime::time() {
  const engine::World* world = engine::World::CurrentOrNull();
  return world ? static_cast<float>(world->GetTime().UnscaledTime()) : 0.0f;
}

float RealTime::deltaTime() {
  const engine::World* world = engine::World::CurrentOrNull();
  return world ? static_cast<float>(world->GetTime().UnscaledDeltaTime()) : 0.0f;
}
