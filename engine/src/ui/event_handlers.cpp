// Delivery of UI events to the handlers of an object and the search for the nearest handler.

#include "engine/ui/event_handlers.h"

#include <exception>
#include <string>
#include <vector>

#include "core/hook_call.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine::ExecuteEvents::detail {

namespace {

bool HasHandler(const SceneObject& object, Matches matches) {
  for (const Component* component : object.GetComponents())
    if (component->IsActiveAndEnabled() && matches(*component)) return true;
  return false;
}

}  // namespace

bool Execute(SceneObject* object, const char* hook, Matches matches, Call call, void* data) {
  if (!object || !object->IsAlive()) return false;
  // Refs, so a handler that destroys its object or a later handler stops the rest from being called.
  std::vector<Ref<Component>> handlers;
  for (Component* component : object->GetComponents())
    if (component->IsActiveAndEnabled() && matches(*component)) handlers.emplace_back(component);
  bool delivered = false;
  for (const Ref<Component>& ref : handlers) {
    Component* handler = ref.Get();
    if (!handler || !handler->IsActiveAndEnabled()) continue;
    delivered = true;
    try {
      call(*handler, data);
    } catch (...) {
      Log::Error(std::string("Exception in ") + hook + " of " + engine::detail::DescribeComponent(handler) + ": " +
                 engine::detail::DescribeException(std::current_exception()));
    }
  }
  return delivered;
}

SceneObject* FindHandler(SceneObject* from, Matches matches) {
  if (!from || !from->IsAlive()) return nullptr;
  for (const Transform* t = from->GetTransform(); t; t = t->GetParent())
    if (HasHandler(*t->GetSceneObject(), matches)) return t->GetSceneObject();
  return nullptr;
}

}  // namespace engine::ExecuteEvents::detail
