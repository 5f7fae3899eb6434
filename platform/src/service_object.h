#pragma once
// The one way the platform services find or make their component: on a scene object named after the
// service, kept across scene loads, in the current World. The slot is a Ref, so it reads as null once
// that object (or its World) is gone, and the next call makes a new one.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Vantor::Platform::detail {

template <class T>
T* PersistentService(engine::Ref<T>& slot, const char* objectName) {
  engine::World& world = engine::World::Current();
  if (T* existing = slot.Get(); existing && &existing->GetSceneObject()->GetWorld() == &world) return existing;
  engine::SceneObject* object = world.CreateObject(objectName);
  object->MarkSurviveSceneLoad();
  T* service = object->AddComponent<T>();
  slot = engine::Ref<T>(service);
  return service;
}

}  // namespace Vantor::Platform::detail
