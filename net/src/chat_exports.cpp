// The script surface of the chat session, declared once with the type registry. The C++ classes stay
// free of the binding: what only scripts need (callbacks made from script functions, with the probe
// that tells when their state has closed; chainable element setters) lives in the lambdas here.

#include "net/chat_exports.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/type_builder.h"
#include "net/chat_element.h"
#include "net/chat_msg.h"
#include "net/chat_net.h"
#include "script/engine_exports.h"

namespace Vantor::Net {

namespace {

using Callable = std::shared_ptr<engine::ScriptCallable>;
using ElementPtr = std::shared_ptr<ChatElement>;

// A script function as a C++ callback. An error inside it comes out as the backend's exception (the
// session logs it); once the function's state has closed the probe answers false.
template <class... A>
std::function<void(A...)> CallbackOf(const Callable& callable) {
  if (!callable) return {};
  return [callable](A... args) {
    auto push = [&](engine::CallFrame& f) { (engine::TypeConv<std::remove_cvref_t<A>>::Push(f, args), ...); };
    auto ignore = [](engine::CallFrame&) {};
    callable->Call(push, ignore);
  };
}

ChatNet::LivenessProbe ProbeOf(const Callable& callable) {
  if (!callable) return {};
  return [callable] { return callable->IsCallable(); };
}

// The callback slots can only be set from scripts; reading one gives nil.
Callable Unreadable(ChatNet&) { return nullptr; }

void RegisterChatMsgType() {
  // From the one name table, so that the numbers scripts see cannot drift from the C++ ones.
  engine::EnumBuilder<ChatMsgType> builder("ChatMsgType");
  for (std::int32_t value = 0;; ++value) {
    const auto type = static_cast<ChatMsgType>(value);
    const std::string_view name = ChatMsgTypeName(type);
    if (name.empty()) break;
    builder.Value(std::string(name).c_str(), type);
  }
}

void RegisterChatElement() {
  engine::ClassBuilder<ChatElement>("ChatElement")
      .Constructor([](const std::string& name) { return ChatElement::Make(name); })
      .Method("GetName", [](ChatElement& e) { return e.GetName(); })
      .Method("GetAttribute", [](ChatElement& e, const std::string& name) { return e.GetAttribute(name); })
      .Method("SetAttribute",
              [](ChatElement& e, const std::string& name, const std::string& value) {
                e.SetAttribute(name, value);
                return e.shared_from_this();
              })
      .Method("RemoveAttribute", [](ChatElement& e, const std::string& name) { return e.RemoveAttribute(name); })
      .Method("AddChild", [](ChatElement& e, const ElementPtr& child) { return e.AddChild(child); })
      .Method("GetChild", [](ChatElement& e, const std::string& name) { return e.Child(name); })
      .Method("GetChildren", [](ChatElement& e) { return e.Children(); })
      .Method("GetText", [](ChatElement& e) { return e.GetText(); })
      .Method("SetText",
              [](ChatElement& e, const std::string& text) {
                e.SetText(text);
                return e.shared_from_this();
              })
      .Method("ToString", [](ChatElement& e) { return e.ToString(); })
      .Operator(engine::Operator::ToString, [](const ChatElement& e) { return e.ToString(); });
}

void RegisterChatNet() {
  engine::ClassBuilder<ChatNet>("ChatNet")
      .Base<engine::Component>()
      .StaticProperty("main", [] { return ChatNet::Main(); })
      .Method("Connect", [](ChatNet& chat, const std::string& server, const std::string& connectServer,
                            const std::string& userName, const std::string& password,
                            int port) { chat.Connect(server, connectServer, userName, password, port); })
      .Method("Connect", [](ChatNet& chat) { chat.Connect(); })
      .Method("Send", [](ChatNet& chat, const ElementPtr& e) { chat.Send(e); })
      .Method("SendAndWait",
              [](ChatNet& chat, const ElementPtr& e, const Callable& callBack, const Callable& error) {
                // Both functions come from one state; either tells when it has closed.
                chat.SendAndWait(e, CallbackOf<>(callBack), CallbackOf<const std::string&>(error),
                                 ProbeOf(callBack ? callBack : error));
              })
      .Field("userName", &ChatNet::userName)
      .Field("password", &ChatNet::password)
      .Field("resource", &ChatNet::resource)
      .Field("port", &ChatNet::port)
      .Field("cserver", &ChatNet::cserver)
      .Field("server", &ChatNet::server)
      .Field("timeoutMilliSeconds", &ChatNet::timeoutMilliSeconds)
      .Property("onLoginSuc", &Unreadable,
                [](ChatNet& chat, const Callable& fn) { chat.SetOnLoginSuc(CallbackOf<>(fn), ProbeOf(fn)); })
      .Property("onError", &Unreadable,
                [](ChatNet& chat, const Callable& fn) {
                  chat.SetOnError(CallbackOf<const std::string&>(fn), ProbeOf(fn));
                })
      .Property("onMsg", &Unreadable, [](ChatNet& chat, const Callable& fn) {
        chat.SetOnMsg(CallbackOf<const ElementPtr&>(fn), ProbeOf(fn));
      });
}

}  // namespace

void RegisterChatExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    script::RegisterEngineTypes();  // Component first
    RegisterChatMsgType();
    RegisterChatElement();
    RegisterChatNet();
  });
}

}  // namespace Vantor::Net
