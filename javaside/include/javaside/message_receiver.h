#pragma once
// Messages from the Java side to scene objects, by object name and method name (the engine bridge's
// "send message"): Java code calls JavaRuntime::SendMessage on its own thread; the message waits in a
// locked queue and is delivered on the main thread, once per frame, by the MessagePump.
//
// Delivery: the first active scene object of that name (World::FindObject) is looked up, and each of
// its components that is a MessageReceiver is offered the method and the message text; the components
// that know the method handle it. An object that is not found, or a method that no component knows,
// is logged as a warning. A receiver's exception is logged and the other receivers still run.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class World;
}

namespace javaside {

// Mixed into a component that takes messages from the Java side.
class MessageReceiver {
 public:
  // Handles `method` with its message text and answers true, or answers false for a method it does
  // not have. Main thread.
  virtual bool ReceiveJavaMessage(std::string_view method, const std::string& message) = 0;

 protected:
  ~MessageReceiver() = default;
};

// Delivers the runtime's queued messages each frame. One per World, on the object "JavaMessagePump"
// (kept across scene loads); Ensure() makes it on first use. Without a current JavaRuntime it does
// nothing.
class MessagePump final : public engine::Component {
 public:
  const char* TypeName() const override { return "JavaMessagePump"; }
  // The pump of `world`, made when missing. Main thread.
  static MessagePump* Ensure(engine::World& world);

 protected:
  void Update() override;
};

}  // namespace javaside
