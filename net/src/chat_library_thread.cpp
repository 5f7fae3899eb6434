// The library thread of the chat sessions.
//
// Design: the thread owns the libstrophe context and every connection made in it. It sleeps on a
// condition variable while no socket is open, and otherwise runs the library's loop in short slices,
// applying queued commands between slices (the library offers no way to wake its select, so a slice
// bounds how long a command waits). Each client (inbox) has at most one current connection, tagged
// with the generation its client gave it. A dropped connection that was logged in is closed politely
// and kept ("retired") until the library reports it closed, then released; one still logging in is
// released at once. The library's handlers get the Connection as userdata, so every Connection
// outlives the release of its library connection.

#include "chat_library_thread.h"

#include <strophe.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "chat_stanza.h"
#include "engine/core/log.h"

namespace Vantor::Net::detail {

namespace {

constexpr unsigned long kLoopSliceMs = 20;
constexpr auto kCloseGrace = std::chrono::milliseconds(500);
constexpr std::size_t kMaxLoggedServerText = 200;

// The library's own warnings and errors go to the engine log; its debug and info chatter (which
// includes the raw stream) does not.
void ForwardLibraryLog(void*, xmpp_log_level_t level, const char* area, const char* message) {
  if (level < XMPP_LEVEL_WARN) return;
  std::string line = "chat library (";
  line += area ? area : "?";
  line += "): ";
  line += message ? message : "";
  if (level == XMPP_LEVEL_ERROR)
    engine::Log::Error(line);
  else
    engine::Log::Warning(line);
}

// Why the login data cannot be used, or "" when they can.
std::string LoginProblem(const ChatLogin& login) {
  const auto hasJidSeparator = [](std::string_view s) { return s.find_first_of("@/") != std::string_view::npos; };
  if (login.userName.empty()) return "the user name is empty";
  if (login.server.empty()) return "the server domain is empty";
  if (hasJidSeparator(login.userName)) return "the user name holds '@' or '/'";
  if (hasJidSeparator(login.server)) return "the server domain holds '@' or '/'";
  if (login.port < 1 || login.port > 65535) return "the port " + std::to_string(login.port) + " is out of range";
  if (!ChatElement::IsValidText(login.userName) || !ChatElement::IsValidText(login.server) ||
      !ChatElement::IsValidText(login.connectServer) || !ChatElement::IsValidText(login.resource) ||
      !ChatElement::IsValidText(login.password))
    return "the login data are not valid UTF-8 text";
  // A file that cannot be read would only show later as a failed certificate check; name it now.
  std::error_code ignored;
  if (!login.trustedCertificates.empty() && (!std::filesystem::is_regular_file(login.trustedCertificates, ignored) ||
                                             ::access(login.trustedCertificates.c_str(), R_OK) != 0))
    return "the trusted certificates file '" + login.trustedCertificates + "' cannot be read";
  return {};
}

std::string CloseReason(int error, const xmpp_stream_error_t* streamError) {
  if (streamError) {
    std::string reason = "stream error from the server";
    if (streamError->text) {
      reason += ": ";
      reason += std::string_view(streamError->text).substr(0, kMaxLoggedServerText);
    }
    return reason;
  }
  if (error != 0) return "connection error " + std::to_string(error);
  return "closed";
}

}  // namespace

struct ChatLibraryThread::Impl {
  struct Connection {
    Impl* owner = nullptr;
    std::shared_ptr<ChatInbox> inbox;
    std::uint64_t generation = 0;
    xmpp_conn_t* conn = nullptr;  // null once released
    bool loggedIn = false;
    bool closed = false;
    bool dropped = false;  // closed by its client (a new Open, or the client going away)
    std::vector<std::shared_ptr<const ChatElement>> held;  // sent before the login
  };

  struct Command {
    enum class Kind { Open, Send, Close } kind = Kind::Send;
    std::shared_ptr<ChatInbox> inbox;
    std::uint64_t generation = 0;                // Open
    ChatLogin login;                             // Open
    std::shared_ptr<const ChatElement> element;  // Send
  };

  Impl() {
    std::call_once(initializeOnce_, [] { xmpp_initialize(); });
    thread_ = std::thread([this] { Run(); });
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void Post(Command command) {
    {
      std::lock_guard lock(mutex_);
      commands_.push_back(std::move(command));
    }
    wake_.notify_all();
  }

  // --- library thread ---

  void Run() {
    ctx_ = xmpp_ctx_new(nullptr, &log_);
    if (!ctx_) engine::Log::Error("chat: the XMPP library could not make its context; chat is off");
    for (;;) {
      std::vector<Command> commands;
      {
        std::unique_lock lock(mutex_);
        // Without an open socket the library has nothing to wait on: sleep until told.
        wake_.wait(lock, [&] { return stopping_ || !commands_.empty() || HasSockets(); });
        if (stopping_) break;
        commands.swap(commands_);
      }
      for (auto& command : commands) Apply(command);
      if (HasSockets()) xmpp_run_once(ctx_, kLoopSliceMs);
      ReleaseFinished();
    }
    CloseAll();
    if (ctx_) xmpp_ctx_free(ctx_);
  }

  bool HasSockets() const {
    if (!retired_.empty()) return true;
    for (const auto& [inbox, c] : current_)
      if (c->conn) return true;
    return false;
  }

  void Apply(Command& command) {
    // Nothing may unwind through the library's frames or end the thread.
    try {
      switch (command.kind) {
        case Command::Kind::Open: OpenConnection(command.inbox, command.login, command.generation); break;
        case Command::Kind::Send: SendElement(*command.inbox, std::move(command.element)); break;
        case Command::Kind::Close: DropCurrent(*command.inbox); break;
      }
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("chat: ") + e.what());
    } catch (...) {
      engine::Log::Error("chat: unknown failure");
    }
  }

  void DropCurrent(const ChatInbox& inbox) {
    const auto it = current_.find(&inbox);
    if (it == current_.end()) return;
    std::unique_ptr<Connection> connection = std::move(it->second);
    current_.erase(it);
    Retire(std::move(connection));
  }

  void OpenConnection(const std::shared_ptr<ChatInbox>& inbox, const ChatLogin& login, std::uint64_t generation) {
    DropCurrent(*inbox);
    inbox->DropOlderThan(generation);  // never handed out; free them now
    auto connection = std::make_unique<Connection>();
    connection->owner = this;
    connection->inbox = inbox;
    connection->generation = generation;
    Connection& c = *connection;
    current_[inbox.get()] = std::move(connection);

    const std::string problem = ctx_ ? LoginProblem(login) : "the XMPP library has no context";
    if (!problem.empty()) {
      engine::Log::Error("chat: cannot connect: " + problem);
      c.closed = true;
      inbox->Push(generation, {ChatMsgType::Close, nullptr});
      return;
    }

    c.conn = xmpp_conn_new(ctx_);
    xmpp_conn_set_flags(c.conn, XMPP_CONN_FLAG_DISABLE_SM);
    std::string jid = login.userName + "@" + login.server;
    if (!login.resource.empty()) jid += "/" + login.resource;
    xmpp_conn_set_jid(c.conn, jid.c_str());
    xmpp_conn_set_pass(c.conn, login.password.c_str());
    if (!login.trustedCertificates.empty()) xmpp_conn_set_cafile(c.conn, login.trustedCertificates.c_str());
    xmpp_handler_add(c.conn, &Impl::OnMessage, nullptr, "message", nullptr, &c);
    xmpp_handler_add(c.conn, &Impl::OnIq, nullptr, "iq", nullptr, &c);
    xmpp_handler_add(c.conn, &Impl::OnPresence, nullptr, "presence", nullptr, &c);

    const std::string& host = login.connectServer.empty() ? login.server : login.connectServer;
    // Passing the host as the alternative domain keeps the library from looking up the domain's
    // service records: the connect server is used as given.
    const int result = xmpp_connect_client(c.conn, host.c_str(), static_cast<unsigned short>(login.port),
                                           &Impl::OnConnectionEvent, &c);
    if (result != XMPP_EOK) {
      engine::Log::Warning("chat: could not start connecting to " + host + ":" + std::to_string(login.port));
      c.closed = true;
      inbox->Push(generation, {ChatMsgType::Close, nullptr});
    }
  }

  void SendElement(const ChatInbox& inbox, std::shared_ptr<const ChatElement> element) {
    const auto it = current_.find(&inbox);
    if (it == current_.end() || it->second->closed) {
      engine::Log::Warning("chat: stanza not sent: the session is closed");
      return;
    }
    Connection& c = *it->second;
    if (c.loggedIn) {
      SendNow(c, *element);
    } else if (c.held.size() < ChatClient::kMaxHeldElements) {
      c.held.push_back(std::move(element));
    } else {
      engine::Log::Warning("chat: stanza not sent: too many wait for the login");
    }
  }

  void SendNow(Connection& c, const ChatElement& element) {
    xmpp_stanza_t* stanza = ToStanza(ctx_, element);
    xmpp_send(c.conn, stanza);
    xmpp_stanza_release(stanza);
  }

  void Retire(std::unique_ptr<Connection> connection) {
    connection->dropped = true;
    if (!connection->conn) return;
    if (!connection->loggedIn || xmpp_conn_is_disconnected(connection->conn)) {
      // Not logged in yet: close the socket at once. The library's polite close only queues the end of
      // the stream, and a connection still logging in would go on to log in (and take over the
      // account's resource from its successor). Releasing may call the connection handler, so the
      // Connection outlives the release.
      xmpp_conn_release(connection->conn);
      connection->conn = nullptr;
      return;
    }
    xmpp_disconnect(connection->conn);  // ends the stream; the server's answer closes the socket
    retired_.push_back(std::move(connection));
  }

  // Connections are released here, outside the library's handlers, once it reports them closed.
  void ReleaseFinished() {
    for (auto& [inbox, c] : current_) {
      if (c->conn && c->closed && xmpp_conn_is_disconnected(c->conn)) {
        xmpp_conn_release(c->conn);
        c->conn = nullptr;
      }
    }
    std::erase_if(retired_, [](const std::unique_ptr<Connection>& c) {
      if (!xmpp_conn_is_disconnected(c->conn)) return false;
      xmpp_conn_release(c->conn);
      return true;
    });
  }

  void CloseAll() {
    for (auto& [inbox, c] : current_) Retire(std::move(c));
    current_.clear();
    const auto deadline = std::chrono::steady_clock::now() + kCloseGrace;
    while (!retired_.empty() && std::chrono::steady_clock::now() < deadline) {
      xmpp_run_once(ctx_, 10);
      ReleaseFinished();
    }
    // Past the grace time the socket is closed without waiting for the server. Releasing may call the
    // connection handler, so each Connection outlives its release.
    for (auto& c : retired_) xmpp_conn_release(c->conn);
    retired_.clear();
  }

  // --- library handlers (library thread) ---

  static void OnConnectionEvent(xmpp_conn_t* conn, xmpp_conn_event_t event, int error,
                                xmpp_stream_error_t* streamError, void* userdata) {
    auto& c = *static_cast<Connection*>(userdata);
    ChatInbox& inbox = *c.inbox;
    const bool newest = c.generation == inbox.NewestGeneration();
    try {
      if (event == XMPP_CONN_CONNECT) {
        c.loggedIn = true;
        inbox.SetState(c.generation, true, xmpp_conn_is_secured(conn) != 0);
        inbox.PushLogin(c.generation);
        for (const auto& element : c.held) c.owner->SendNow(c, *element);
        c.held.clear();
      } else if (event == XMPP_CONN_DISCONNECT || event == XMPP_CONN_FAIL) {
        if (c.closed) return;
        c.loggedIn = false;
        c.closed = true;
        inbox.SetState(c.generation, false, false);
        if (newest && !c.dropped) {
          engine::Log::Info("chat: session closed (" + CloseReason(error, streamError) + ")");
          if (!c.held.empty())
            engine::Log::Warning("chat: " + std::to_string(c.held.size()) +
                                 " stanza(s) not sent: the session closed before the login");
        }
        c.held.clear();
        std::shared_ptr<ChatElement> detail;
        if (streamError && streamError->stanza) detail = FromStanza(streamError->stanza);
        inbox.Push(c.generation, {ChatMsgType::Close, std::move(detail)});
      }
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("chat: ") + e.what());
    } catch (...) {
      engine::Log::Error("chat: unknown failure");
    }
  }

  static int OnStanza(xmpp_stanza_t* stanza, void* userdata, ChatMsgType type) {
    auto& c = *static_cast<Connection*>(userdata);
    try {
      int droppedLevels = 0;
      auto element = FromStanza(stanza, &droppedLevels);
      if (droppedLevels > 0)
        engine::Log::Warning("chat: a stanza was nested deeper than " + std::to_string(ChatElement::kMaxDepth) +
                             " levels; the deeper levels were left out");
      c.inbox->Push(c.generation, {type, std::move(element)});
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("chat: stanza dropped: ") + e.what());
    } catch (...) {
      engine::Log::Warning("chat: stanza dropped");
    }
    return 1;  // keep the handler
  }
  static int OnMessage(xmpp_conn_t*, xmpp_stanza_t* stanza, void* userdata) {
    return OnStanza(stanza, userdata, ChatMsgType::Msg);
  }
  static int OnIq(xmpp_conn_t*, xmpp_stanza_t* stanza, void* userdata) {
    return OnStanza(stanza, userdata, ChatMsgType::IQ);
  }
  static int OnPresence(xmpp_conn_t*, xmpp_stanza_t* stanza, void* userdata) {
    return OnStanza(stanza, userdata, ChatMsgType::Presence);
  }

  static inline std::once_flag initializeOnce_;

  // Shared between the threads, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Command> commands_;
  bool stopping_ = false;

  // Library thread only.
  xmpp_log_t log_{&ForwardLibraryLog, nullptr};
  xmpp_ctx_t* ctx_ = nullptr;
  std::map<const ChatInbox*, std::unique_ptr<Connection>> current_;
  std::vector<std::unique_ptr<Connection>> retired_;

  std::thread thread_;  // started in the constructor, once everything above is built
};

std::shared_ptr<ChatLibraryThread> ChatLibraryThread::Acquire() {
  static std::mutex mutex;
  static std::weak_ptr<ChatLibraryThread> shared;  // a weak slot: it can never dangle
  std::lock_guard lock(mutex);
  std::shared_ptr<ChatLibraryThread> thread = shared.lock();
  if (!thread) {
    thread.reset(new ChatLibraryThread());
    shared = thread;
  }
  return thread;
}

ChatLibraryThread::ChatLibraryThread() : impl_(std::make_unique<Impl>()) {}

ChatLibraryThread::~ChatLibraryThread() = default;

void ChatLibraryThread::Open(std::shared_ptr<ChatInbox> inbox, ChatLogin login, std::uint64_t generation) {
  Impl::Command command;
  command.kind = Impl::Command::Kind::Open;
  command.inbox = std::move(inbox);
  command.login = std::move(login);
  command.generation = generation;
  impl_->Post(std::move(command));
}

void ChatLibraryThread::Send(std::shared_ptr<ChatInbox> inbox, std::shared_ptr<const ChatElement> element) {
  Impl::Command command;
  command.kind = Impl::Command::Kind::Send;
  command.inbox = std::move(inbox);
  command.element = std::move(element);
  impl_->Post(std::move(command));
}

void ChatLibraryThread::Close(std::shared_ptr<ChatInbox> inbox) {
  Impl::Command command;
  command.kind = Impl::Command::Kind::Close;
  command.inbox = std::move(inbox);
  impl_->Post(std::move(command));
}

}  // namespace Vantor::Net::detail
