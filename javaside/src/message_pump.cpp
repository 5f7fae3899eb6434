// Delivery of the Java side's messages to scene objects, on the main thread.

#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "javaside/java_runtime.h"
#include "javaside/message_receiver.h"

namespace javaside {

namespace {

void Deliver(engine::World& world, const std::string& objectName, const std::string& method, const std::string& text) {
  engine::SceneObject* object = world.FindObject(objectName);
  if (!object) {
    engine::Log::Warning("SendMessage " + method + ": no active object named '" + objectName + "'");
    return;
  }
  bool handled = false;
  // Refs: a receiver may destroy the object or its siblings.
  std::vector<engine::Ref<engine::Component>> components;
  for (engine::Component* c : object->GetComponents()) components.emplace_back(c);
  for (const auto& ref : components) {
    auto* receiver = dynamic_cast<MessageReceiver*>(ref.Get());
    if (!receiver) continue;
    try {
      handled = receiver->ReceiveJavaMessage(method, text) || handled;
    } catch (const std::exception& e) {
      handled = true;
      engine::Log::Error("Exception in " + method + " of '" + objectName + "': " + e.what());
    }
  }
  if (!handled) engine::Log::Warning("SendMessage " + method + " has no receiver on '" + objectName + "'");
}

}  // namespace

std::size_t JavaRuntime::DeliverMessages() {
  std::deque<Message> batch;
  {
    std::lock_guard lock(messagesMutex_);
    batch.swap(messages_);
  }
  engine::World* world = engine::World::CurrentOrNull();
  for (const Message& m : batch) {
    if (world)
      Deliver(*world, m.objectName, m.method, m.text);
    else
      engine::Log::Warning("SendMessage " + m.method + " to '" + m.objectName + "' dropped: no World");
  }
  return batch.size();
}

// ---- the message pump ----

MessagePump* MessagePump::Ensure(engine::World& world) {
  static engine::PersistentService<MessagePump> service("JavaMessagePump");
  return service.Get(world);
}

void MessagePump::Update() {
  if (JavaRuntime* runtime = JavaRuntime::CurrentOrNull()) runtime->DeliverMessages();
}

}  // namespace javaside
