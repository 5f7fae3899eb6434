#include "content_worker.h"

#include <chrono>

#include "engine/core/log.h"

namespace engine::content_detail {

ContentWorker& ContentWorker::Shared() {
  static ContentWorker worker;
  return worker;
}

ContentWorker::~ContentWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ContentWorker::PostErased(int priority, std::shared_ptr<void> state, void (*run)(void*)) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push({priority, nextOrder_++, std::move(state), run});
    queued_.fetch_add(1, std::memory_order_release);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

// Loads come in bursts from one frame after another; a worker that went to sleep between them would
// add a thread wake-up (tens of microseconds on a busy or virtual machine) to every round trip.
void ContentWorker::SpinForWork() const {
  constexpr auto kSpin = std::chrono::microseconds(200);
  const auto until = std::chrono::steady_clock::now() + kSpin;
  while (queued_.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
  }
}

void ContentWorker::Run() {
  for (;;) {
    SpinForWork();
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, nothing left
      job = std::move(const_cast<Job&>(jobs_.top()));
      jobs_.pop();
      queued_.fetch_sub(1, std::memory_order_relaxed);
    }
    // Jobs report their own failures into their state; anything escaping is a bug, logged.
    try {
      job.run(job.state.get());
    } catch (const std::exception& e) {
      Log::Error(std::string("content worker: ") + e.what());
    }
  }
}

}  // namespace engine::content_detail
