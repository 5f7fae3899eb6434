#pragma once
// ChatWaitList: the requests sent with SendAndWait that wait for their IQ reply.
//
// A reply answers a request only when both its "id" and its sender match: the id is random (128
// bits, not a counter), so another party cannot guess it, and the sender must be the entity the
// request went to, so a party that learns an id still cannot answer in another's name. A request
// sent without "to" (or to the account's own bare address) goes to the account itself; its reply
// comes without "from", from the account's bare address or from its server's domain. A waiter
// leaves the list when its reply (result or error) comes or when its deadline passes, so the list
// never grows with answered or lost requests.
//
// Thread: main thread only. Times are steady-clock instants passed in by the caller.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/chat_element.h"
#include "net/chat_msg.h"

namespace Vantor::Net {

// The account the session is logged in as, for telling the account's own replies.
struct ChatAccount {
  std::string bareJid;  // "user@domain"
  std::string domain;   // "domain"
};

class ChatWaitList {
 public:
  // A fresh request id: 32 lower-case hexadecimal digits from the system's random source.
  static std::string NewId();

  void Add(ChatMsgSend waiter);

  // The waiter this IQ answers, taken out of the list; nullopt when the IQ is not a reply ("type" other
  // than "result" or "error"), or no waiter has its id, or its sender is not the one the request went to.
  std::optional<ChatMsgSend> TakeReply(const ChatElement& iq, const ChatAccount& account);

  // Every waiter whose deadline is at or before `now`, taken out of the list, oldest first.
  std::vector<ChatMsgSend> TakeExpired(std::chrono::steady_clock::time_point now);

  // Whether a reply from `from` may answer a request sent to `peer` ("" = the account itself).
  static bool IsFromPeer(std::string_view peer, std::string_view from, const ChatAccount& account);

  // Removes, without calling them, the waiters whose liveness probe answers false.
  void DropDead();

  void Clear() { waiters_.clear(); }
  std::size_t Size() const { return waiters_.size(); }

 private:
  std::vector<ChatMsgSend> waiters_;  // in the order they were added
};

}  // namespace Vantor::Net
