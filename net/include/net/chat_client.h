#pragma once
// ChatClient: one XMPP client session at a time, over the XMPP library (libstrophe).
//
// The library runs on one thread shared by every client of the process (see chat_library_thread.h:
// the library is not thread-safe, even across contexts), which owns its context, its connections and
// every stanza it makes. A client talks to it through a locked command queue (open a connection, send
// an element) and takes its records (ChatMsgReceive) from its own locked inbox once per frame.
// Elements cross as ChatElement copies, never as library stanzas.
//
// Connections: Open drops the current connection (its socket is closed, politely when it was logged in)
// and opens a new one; only the newest connection's records are ever handed out, so late events of a
// dropped connection never reach the caller. Records queued before a login are discarded at the login.
//
// TLS: the connection switches to TLS whenever the server offers it (STARTTLS) and then checks the
// server's certificate against the system's trusted authorities (plus `trustedCertificates` when
// given) and the account's domain; a certificate that fails the check ends the attempt (a Close
// record). A server that offers no TLS is spoken to in the clear. Stream resumption is off: every Open
// is a fresh session.
//
// Contract
// - Thread: construct, call and destroy on one thread (the main thread); records are produced on the
//   library thread.
// - Destruction drops the connection without waiting for it. The last client of the process also
//   stops the library thread: it waits at most about half a second for servers to acknowledge the
//   closes, then joins it.
// - Nothing here throws for outside failures: they become Close records and log lines.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/chat_element.h"
#include "net/chat_msg.h"

namespace Vantor::Net {

struct ChatLogin {
  std::string server;         // XMPP domain of the account
  std::string connectServer;  // host to connect to, used as given (no lookup of the domain's service
                              // records); "" = the domain itself
  int port = 5222;
  std::string userName;
  std::string password;
  std::string resource;  // "" = the server picks one
  // A PEM file of certificate authorities trusted besides the system's ("" = the system's only).
  std::string trustedCertificates;
};

class ChatClient {
 public:
  // Records waiting longer than this for the main thread are dropped, oldest first (counted and logged).
  static constexpr std::size_t kMaxQueuedRecords = 10000;
  // Elements sent before the login are held until it, at most this many (further ones are dropped,
  // logged).
  static constexpr std::size_t kMaxHeldElements = 1000;

  ChatClient();
  ~ChatClient();
  ChatClient(const ChatClient&) = delete;
  ChatClient& operator=(const ChatClient&) = delete;

  // Drops the current connection and opens a new one with these login data. Bad login data (an empty
  // user name or domain, '@' or '/' in either, a port outside 1..65535) log an error and give a Close
  // record.
  void Open(ChatLogin login);
  // Sends a copy of the element on the current connection: at once when it is logged in, after the
  // login while it logs in; dropped (logged) when it is closed or no connection was opened.
  void Send(const ChatElement& element);

  // The newest connection's records, in the order they happened; empties the queue.
  std::vector<ChatMsgReceive> TakeReceived();

  // What the library thread last reported about the newest connection.
  bool IsLoggedIn() const;
  bool IsSecured() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vantor::Net
