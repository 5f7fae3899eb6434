#include "net/chat_wait_list.h"

#include <cstdint>
#include <random>
#include <utility>

#include "chat_jid.h"

namespace Vantor::Net {

std::string ChatWaitList::NewId() {
  // std::random_device reads the operating system's random source on the platforms we build for;
  // ids must not be predictable, so no seeded engine stands between.
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device source;
  std::string id;
  id.reserve(32);
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = source();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

void ChatWaitList::Add(ChatMsgSend waiter) { waiters_.push_back(std::move(waiter)); }

bool ChatWaitList::IsFromPeer(std::string_view peer, std::string_view from, const ChatAccount& account) {
  const bool toAccount = peer.empty() || detail::SameJid(peer, account.bareJid);
  if (!toAccount) return detail::SameJid(peer, from);
  // The server answers for the account: without "from", or from the account's bare address or from its
  // own domain. The server stamps "from" on everything other parties send, so none of them can pose
  // as these.
  return from.empty() || detail::SameJid(from, account.bareJid) || detail::SameJid(from, account.domain);
}

std::optional<ChatMsgSend> ChatWaitList::TakeReply(const ChatElement& iq, const ChatAccount& account) {
  const std::string type = iq.AttributeOr("type");
  if (type != "result" && type != "error") return std::nullopt;
  const std::optional<std::string> id = iq.GetAttribute("id");
  if (!id) return std::nullopt;
  const std::string from = iq.AttributeOr("from");
  for (auto it = waiters_.begin(); it != waiters_.end(); ++it) {
    if (it->id != *id || !IsFromPeer(it->peer, from, account)) continue;
    ChatMsgSend waiter = std::move(*it);
    waiters_.erase(it);
    return waiter;
  }
  return std::nullopt;
}

std::vector<ChatMsgSend> ChatWaitList::TakeExpired(std::chrono::steady_clock::time_point now) {
  std::vector<ChatMsgSend> expired;
  for (auto it = waiters_.begin(); it != waiters_.end();) {
    if (it->deadline <= now) {
      expired.push_back(std::move(*it));
      it = waiters_.erase(it);
    } else {
      ++it;
    }
  }
  return expired;
}

void ChatWaitList::DropDead() {
  std::erase_if(waiters_, [](const ChatMsgSend& waiter) { return waiter.alive && !waiter.alive(); });
}

}  // namespace Vantor::Net
