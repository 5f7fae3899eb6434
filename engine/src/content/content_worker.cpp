#include "content_worker.h"

#include "engine/core/log.h"
#include "engine/core/spin_wait.h"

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
    queued_.store(jobs_.size(), std::memory_order_release);
    StartLocked();
  }
  wake_.notify_one();
}

void ContentWorker::Start() {
  std::lock_guard lock(mutex_);
  StartLocked();
}

void ContentWorker::StartLocked() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void ContentWorker::SpinForJob() const {
  SpinUntil([this] { return queued_.load(std::memory_order_acquire) != 0; }, kSpinForJob);
}

void ContentWorker::Run() {
  // Between loads the worker sleeps on its condition: polling for the next job without end (yielding
  // in a loop) kept a second core busy for the whole of a load and, on a busy machine, gave the core
  // away at the moment a job came. Only a short spin for the next job comes before the sleep.
  for (;;) {
    Job job;
    SpinForJob();
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, nothing left
      job = std::move(const_cast<Job&>(jobs_.top()));
      jobs_.pop();
      queued_.store(jobs_.size(), std::memory_order_release);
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
