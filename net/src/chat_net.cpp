#include "net/chat_net.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "script/call_reported.h"

namespace Vantor::Net {

namespace {

// A callback's failure is the scripts' problem: a script error goes to its server's reporter, another
// exception is logged, and the session goes on with the next record.
template <class F>
void CallGuarded(const char* what, F&& call) {
  try {
    script::CallReported(std::forward<F>(call));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("chat: ") + what + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("chat: ") + what + " failed");
  }
}

void RequireElement(const std::shared_ptr<ChatElement>& e) {
  if (!e) throw std::invalid_argument("the element is nil");
}

}  // namespace

ChatNet* ChatNet::Main() {
  static engine::PersistentService<ChatNet> service(kObjectName);
  return service.Get();
}

ChatNet::ChatNet() = default;

ChatNet::~ChatNet() = default;

void ChatNet::Connect(std::string domain, std::string connectServer, std::string user, std::string secret,
                      int serverPort) {
  server = std::move(domain);
  cserver = std::move(connectServer);
  userName = std::move(user);
  password = std::move(secret);
  port = serverPort;
  Connect();
}

void ChatNet::Connect() {
  if (!client_) client_ = std::make_unique<ChatClient>();
  ++connects_;
  account_ = {userName + "@" + server, server};
  ChatLogin login;
  login.server = server;
  login.connectServer = cserver;
  login.port = port;
  login.userName = userName;
  login.password = password;
  login.resource = resource;
  login.trustedCertificates = trustedCertificates;
  client_->Open(std::move(login));
}

void ChatNet::Send(const std::shared_ptr<ChatElement>& e) {
  RequireElement(e);
  if (!client_) {
    engine::Log::Error(kNoConnectionError);
    return;
  }
  client_->Send(*e);
}

void ChatNet::SendAndWait(const std::shared_ptr<ChatElement>& e, std::function<void()> callBack,
                          std::function<void(const std::string&)> error, LivenessProbe alive) {
  RequireElement(e);
  ChatMsgSend waiter;
  waiter.id = ChatWaitList::NewId();
  e->SetAttribute("id", waiter.id);
  waiter.e = e;
  waiter.finishCallBack = std::move(callBack);
  waiter.errorCallBack = std::move(error);
  waiter.peer = e->AttributeOr("to");
  waiter.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(1, timeoutMilliSeconds));
  waiter.alive = std::move(alive);
  currentWaits_.Add(std::move(waiter));
  Send(e);
}

void ChatNet::SetOnLoginSuc(LoginCallback callback, LivenessProbe alive) {
  onLoginSuc_ = {std::move(callback), std::move(alive)};
}

void ChatNet::SetOnError(ErrorCallback callback, LivenessProbe alive) {
  onError_ = {std::move(callback), std::move(alive)};
}

void ChatNet::SetOnMsg(MessageCallback callback, LivenessProbe alive) {
  onMsg_ = {std::move(callback), std::move(alive)};
}

void ChatNet::DropCallbacks() {
  onLoginSuc_ = {};
  onError_ = {};
  onMsg_ = {};
  currentWaits_.Clear();
}

bool ChatNet::IsLoggedIn() const { return client_ && client_->IsLoggedIn(); }

bool ChatNet::IsSecured() const { return client_ && client_->IsSecured(); }

void ChatNet::DropDeadCallbacks() {
  if (!onLoginSuc_.IsLive()) onLoginSuc_ = {};
  if (!onError_.IsLive()) onError_ = {};
  if (!onMsg_.IsLive()) onMsg_ = {};
  currentWaits_.DropDead();
}

void ChatNet::Update() {
  DropDeadCallbacks();
  if (client_) {
    const std::vector<ChatMsgReceive> records = client_->TakeReceived();
    const std::uint64_t connects = connects_;
    for (const ChatMsgReceive& record : records) {
      // A callback that reconnected (or destroyed this component) ends the old session's records.
      if (connects_ != connects || !IsAlive()) break;
      Dispatch(record);
    }
  }
  ExpireWaiters();
}

void ChatNet::Dispatch(const ChatMsgReceive& record) {
  // Each callback is copied before the call, so a callback that replaces itself stays alive meanwhile.
  // Liveness is asked again before each call: a callback may close the scripts' state mid-frame.
  switch (record.type) {
    case ChatMsgType::IQ:
      if (record.data) AnswerWaiter(*record.data);
      break;
    case ChatMsgType::Msg:
      if (onMsg_.IsLive()) CallGuarded("onMsg", [&, call = onMsg_.call] { call(record.data); });
      break;
    case ChatMsgType::Login:
      if (onLoginSuc_.IsLive()) CallGuarded("onLoginSuc", [call = onLoginSuc_.call] { call(); });
      break;
    case ChatMsgType::Close:
      if (onError_.IsLive()) CallGuarded("onError", [call = onError_.call] { call("Close"); });
      break;
    default:
      break;
  }
}

void ChatNet::AnswerWaiter(const ChatElement& iq) {
  std::optional<ChatMsgSend> waiter = currentWaits_.TakeReply(iq, account_);
  if (!waiter || (waiter->alive && !waiter->alive())) return;
  if (iq.AttributeOr("type") == "result") {
    if (waiter->finishCallBack) CallGuarded("finishCallBack", [&] { waiter->finishCallBack(); });
  } else if (waiter->errorCallBack) {
    CallGuarded("errorCallBack", [&] { waiter->errorCallBack(""); });
  }
}

void ChatNet::ExpireWaiters() {
  if (currentWaits_.Size() == 0) return;
  for (ChatMsgSend& waiter : currentWaits_.TakeExpired(std::chrono::steady_clock::now())) {
    if (waiter.alive && !waiter.alive()) continue;
    if (waiter.errorCallBack) CallGuarded("errorCallBack", [&] { waiter.errorCallBack("timeout"); });
  }
}

void ChatNet::OnDestroy() {
  DropCallbacks();
  client_.reset();
}

// Callbacks made from script functions are held with the probe that tells when their state has closed.
namespace {

using Callable = std::shared_ptr<engine::ScriptCallable>;

// A script function as a C++ callback. An error inside it comes out as the backend's exception (the
// session reports it, CallGuarded); once the function's state has closed the probe answers false.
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

}  // namespace

void RegisterChatNet() {
  using ElementPtr = std::shared_ptr<ChatElement>;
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
      .Field("trustedCertificates", &ChatNet::trustedCertificates)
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

}  // namespace Vantor::Net
