#pragma once
// ChatNet: the client's chat session with an XMPP server, as a component that hands the session's
// events to its callbacks on the main thread once per frame.
//
// The protocol work runs on the library thread of a ChatClient (chat_client.h); this component keeps
// the login data, the callbacks and the requests waiting for IQ replies (chat_wait_list.h), and in its
// Update takes every queued record in order:
//   IQ       a reply ("result" or "error") from the right sender to a waiting request calls that
//            request's finishCallBack, or its errorCallBack with "", and ends the wait;
//   Msg      onMsg(message);
//   Login    onLoginSuc();
//   Close    onError("Close"), whatever the cause (authentication, socket, stream error, close);
//   Presence nothing.
// Then every request whose time-out (timeoutMilliSeconds, read when it was sent) has passed ends with
// errorCallBack("timeout"). A callback that throws is logged and the next record goes on; a Connect
// made by a callback drops the records of the connection it replaced.
//
// Script callbacks: each callback may come with a liveness probe. Before each frame's records, a
// callback whose probe answers false (a script function whose state was closed) is dropped, and so is
// a waiting request whose probe answers false; each probe is asked again right before its call. So a
// session that outlives a script restart never calls into the old scripts. DropCallbacks() forgets
// every callback and waiting request at once.
//
// Contract
// - Ownership: an ordinary component (the World owns it). Main() keeps one on the scene object
//   "ChatNet", which survives scene loads.
// - Thread: main thread only. Destroying the component drops its session; the last session of the
//   process also stops the library thread (a bounded wait, see ChatClient).
// - Failures never throw to the caller: they become onError("Close") and log lines. Send before any
//   Connect logs the error "Mail chat net is null.." and sends nothing. Null elements are refused
//   with std::invalid_argument (a script's error).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "net/chat_client.h"
#include "net/chat_element.h"
#include "net/chat_msg.h"
#include "net/chat_wait_list.h"

namespace Vantor::Net {

class ChatNet final : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ChatNet";
  static constexpr const char* kNoConnectionError = "Mail chat net is null..";

  using LoginCallback = std::function<void()>;
  using ErrorCallback = std::function<void(const std::string&)>;
  using MessageCallback = std::function<void(const std::shared_ptr<ChatElement>&)>;
  // Answers whether a callback may still be called; an empty probe means always.
  using LivenessProbe = std::function<bool()>;

  // The session on the scene object "ChatNet" of the current World, made (and marked to survive scene
  // loads) on first use. Needs a current World.
  static ChatNet* Main();

  ChatNet();
  ~ChatNet() override;

  // Login data of the session (what Connect() without arguments uses).
  std::string userName;
  std::string password;
  std::string resource;
  int port = 5222;
  std::string cserver;  // host to connect to
  std::string server;   // XMPP domain of the account
  // Time-out of a request sent with SendAndWait, in milliseconds (at least 1 is used).
  int timeoutMilliSeconds = 8000;
  // A PEM file of certificate authorities trusted besides the system's ("" = the system's only).
  std::string trustedCertificates;

  // Stores the five values (cserver = connectServer) and opens a new session.
  void Connect(std::string domain, std::string connectServer, std::string user, std::string secret,
               int serverPort);
  // Drops the current session (if any) and opens a new one with the stored values.
  void Connect();

  // Sends the element as it is now (a copy goes to the library thread).
  void Send(const std::shared_ptr<ChatElement>& e);
  // Sets the element's "id" to a fresh random id, records a waiter for the reply from the element's
  // "to" entity (the account itself without "to"), then sends it.
  void SendAndWait(const std::shared_ptr<ChatElement>& e, std::function<void()> callBack,
                   std::function<void(const std::string&)> error, LivenessProbe alive = {});

  void SetOnLoginSuc(LoginCallback callback, LivenessProbe alive = {});
  void SetOnError(ErrorCallback callback, LivenessProbe alive = {});
  void SetOnMsg(MessageCallback callback, LivenessProbe alive = {});
  void DropCallbacks();

  bool HasOnLoginSuc() const { return static_cast<bool>(onLoginSuc_.call); }
  bool HasOnError() const { return static_cast<bool>(onError_.call); }
  bool HasOnMsg() const { return static_cast<bool>(onMsg_.call); }
  std::size_t WaitingCount() const { return currentWaits_.Size(); }
  // What the library thread last reported about the current session (false before any Connect).
  bool IsLoggedIn() const;
  bool IsSecured() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  template <class F>
  struct Slot {
    F call;
    LivenessProbe alive;
    bool IsLive() const { return call && (!alive || alive()); }
  };

  void DropDeadCallbacks();
  void Dispatch(const ChatMsgReceive& record);
  void AnswerWaiter(const ChatElement& iq);
  void ExpireWaiters();

  std::unique_ptr<ChatClient> client_;  // made by the first Connect
  std::uint64_t connects_ = 0;          // counts Connect calls, to notice one made by a callback
  ChatAccount account_;                 // of the current session
  ChatWaitList currentWaits_;
  Slot<LoginCallback> onLoginSuc_;
  Slot<ErrorCallback> onError_;
  Slot<MessageCallback> onMsg_;
};

}  // namespace Vantor::Net
