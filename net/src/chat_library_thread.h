#pragma once
// ChatLibraryThread: the one thread of the process that runs the XMPP library (libstrophe), with one
// library context for every chat connection.
//
// libstrophe is not thread-safe, and not only per context: two contexts logging in at the same time
// on two threads corrupt each other's SCRAM computation (the server then refuses the proof). So every
// ChatClient of the process shares this thread, which owns the context, every connection and every
// library stanza. Clients talk to it through its locked command queue and get their records back
// through their own ChatInbox.
//
// Lifetime: Acquire() hands out shared ownership; the thread starts with the first owner and stops
// when the last owner lets go (its connections are closed politely, waiting at most about half a
// second, then the thread is joined on the releasing thread). The process-wide slot is a weak
// reference, so it never dangles.
//
// Thread: Acquire and the commands from any thread.

#include <memory>

#include "chat_inbox.h"
#include "net/chat_client.h"
#include "net/chat_element.h"

namespace Vantor::Net::detail {

class ChatLibraryThread {
 public:
  static std::shared_ptr<ChatLibraryThread> Acquire();

  ~ChatLibraryThread();
  ChatLibraryThread(const ChatLibraryThread&) = delete;
  ChatLibraryThread& operator=(const ChatLibraryThread&) = delete;

  // Drops the inbox's current connection (if any) and opens a new one of that generation.
  void Open(std::shared_ptr<ChatInbox> inbox, ChatLogin login, std::uint64_t generation);
  // Sends on the inbox's current connection (held until its login; dropped, logged, when it is closed).
  void Send(std::shared_ptr<ChatInbox> inbox, std::shared_ptr<const ChatElement> element);
  // Drops the inbox's connection: its client is going away.
  void Close(std::shared_ptr<ChatInbox> inbox);

 private:
  struct Impl;
  ChatLibraryThread();
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vantor::Net::detail
