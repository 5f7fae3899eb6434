#pragma once
// ChatInbox: the records of one ChatClient, shared between the library thread (which queues them) and
// the client's thread (which takes them once per frame).
//
// Each record carries the generation of the connection that produced it; only the newest generation's
// records are ever handed out, so late events of a dropped connection never reach the caller. The
// queue is bounded: past kMaxQueuedRecords the oldest records are dropped, counted and logged at the
// next Take.
//
// Thread: every member is safe from any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "net/chat_msg.h"

namespace Vantor::Net::detail {

class ChatInbox {
 public:
  explicit ChatInbox(std::size_t maxQueuedRecords) : maxQueuedRecords_(maxQueuedRecords) {}

  // The client's side: a new connection is being opened; returns its generation.
  std::uint64_t BeginGeneration();
  std::uint64_t NewestGeneration() const { return newestGeneration_.load(); }

  void Push(std::uint64_t generation, ChatMsgReceive record);
  // The login of `generation`: every record queued before it is discarded, then Login is queued.
  void PushLogin(std::uint64_t generation);
  // Frees the records of generations older than `generation`.
  void DropOlderThan(std::uint64_t generation);
  // The newest generation's records in order; empties the queue.
  std::vector<ChatMsgReceive> Take();

  // What the library thread last reported about the newest connection.
  void SetState(std::uint64_t generation, bool loggedIn, bool secured);
  bool LoggedIn() const { return loggedIn_.load(); }
  bool Secured() const { return secured_.load(); }

 private:
  struct Queued {
    std::uint64_t generation = 0;
    ChatMsgReceive record;
  };

  const std::size_t maxQueuedRecords_;
  std::mutex mutex_;
  std::deque<Queued> records_;
  std::size_t dropped_ = 0;
  std::atomic<std::uint64_t> newestGeneration_{0};
  std::atomic<bool> loggedIn_{false};
  std::atomic<bool> secured_{false};
};

}  // namespace Vantor::Net::detail
