/*
 * Collects actions under a mutex and runs them in order as one batch; one that throws a
 * std::exception is logged and the rest still run.
 */
#include "platform/action_queue.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "script/call_reported.h"

namespace Vantor::Platform {

void ActionQueue::Enqueue(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

std::size_t ActionQueue::RunAll() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping the list out lets the actions run without the lock, so one may call Enqueue; what
    // it adds waits for the next RunAll.
    batch.swap(actions_);
  }
  for (auto& action : batch) {
    try {
      if (action) script::CallReported(action);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Exception in a queued Java answer: ") + e.what());
    }
  }
  return batch.size();
}

std::size_t ActionQueue::Size() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

}  // namespace Vantor::Platform
