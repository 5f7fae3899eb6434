#include "chat_inbox.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace Vantor::Net::detail {

std::uint64_t ChatInbox::BeginGeneration() {
  std::lock_guard lock(mutex_);  // against a SetState of the previous generation
  const std::uint64_t generation = ++newestGeneration_;
  loggedIn_ = false;
  secured_ = false;
  return generation;
}

void ChatInbox::Push(std::uint64_t generation, ChatMsgReceive record) {
  std::lock_guard lock(mutex_);
  if (records_.size() >= maxQueuedRecords_) {
    records_.pop_front();
    ++dropped_;
  }
  records_.push_back({generation, std::move(record)});
}

void ChatInbox::PushLogin(std::uint64_t generation) {
  std::lock_guard lock(mutex_);
  records_.clear();
  records_.push_back({generation, {ChatMsgType::Login, nullptr}});
}

void ChatInbox::DropOlderThan(std::uint64_t generation) {
  std::lock_guard lock(mutex_);
  std::erase_if(records_, [&](const Queued& queued) { return queued.generation < generation; });
}

std::vector<ChatMsgReceive> ChatInbox::Take() {
  std::vector<ChatMsgReceive> out;
  std::size_t dropped = 0;
  {
    std::lock_guard lock(mutex_);
    const std::uint64_t newest = newestGeneration_.load();
    for (auto& queued : records_)
      if (queued.generation == newest) out.push_back(std::move(queued.record));
    records_.clear();
    std::swap(dropped, dropped_);
  }
  if (dropped > 0)
    engine::Log::Warning("chat: " + std::to_string(dropped) + " event(s) dropped: they waited too long for the main thread");
  return out;
}

void ChatInbox::SetState(std::uint64_t generation, bool loggedIn, bool secured) {
  // A report about an older connection says nothing about the newest one.
  std::lock_guard lock(mutex_);
  if (generation != newestGeneration_.load()) return;
  loggedIn_ = loggedIn;
  secured_ = secured;
}

}  // namespace Vantor::Net::detail
