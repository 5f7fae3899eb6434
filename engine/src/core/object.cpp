// Objects, their liveness blocks and instance ids.

#include "engine/core/object.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "core/exported_classes.h"

namespace engine {
namespace detail {

LifeBlock* NewLifeBlock(void* target) { return new LifeBlock{target, 1}; }

void ReleaseLifeBlockSlow(LifeBlock* block) noexcept { delete block; }

InstanceId NextInstanceId() {
  // Process-wide so that ids stay unique across Worlds; a plain atomic cannot dangle.
  static std::atomic<InstanceId> next{1};
  const InstanceId id = next.fetch_add(1, std::memory_order_relaxed);
  if (id <= 0 || id == std::numeric_limits<InstanceId>::max()) {
    // Reusing an id would let a stale id name a new object; stopping is the only safe answer.
    std::fputs("engine: instance ids exhausted\n", stderr);
    std::abort();
  }
  return id;
}

}  // namespace detail

Object::Object(std::string name)
    : life_(detail::NewLifeBlock(this)), instanceId_(detail::NextInstanceId()), name_(std::move(name)) {}

Object::~Object() {
  MarkDestroyed();
  detail::ReleaseLifeBlock(life_);
}

void Object::MarkDestroyed() noexcept { life_->target = nullptr; }

void RegisterObject() {
  ClassBuilder<Object>("Object")
      .Property("name", [](const Object& o) { return o.GetName(); }, [](Object& o, std::string n) { o.SetName(std::move(n)); })
      .Method("GetInstanceID", &Object::GetInstanceID)
      // A destroyed object passed here reads as nil: destroying it again does nothing.
      .Static("Destroy", [](Object* o, std::optional<float> delay) { World::Current().Destroy(o, delay.value_or(0.0f)); })
      .Static("DestroyImmediate", [](Object* o) { World::Current().DestroyImmediate(o); })
      // Object.Instantiate(source [, parent [, keepWorld]]): a copy of the tree; nil (logged) for a
      // destroyed source.
      .Static("Instantiate", [](SceneObject* source, std::optional<Transform*> parent, std::optional<bool> keepWorld) {
        return World::Current().Instantiate(source, parent.value_or(nullptr), keepWorld.value_or(false));
      });
}

}  // namespace engine
