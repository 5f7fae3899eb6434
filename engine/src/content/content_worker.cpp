#include "content_worker.h"

#include "engine/log.h"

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

void ContentWorker::Post(int priority, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push({priority, nextOrder_++, std::move(job)});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void ContentWorker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, nothing left
      job = jobs_.top();
      jobs_.pop();
    }
    // Jobs report their own failures into their state; anything escaping is a bug, logged.
    try {
      job.work();
    } catch (const std::exception& e) {
      Log::Error(std::string("content worker: ") + e.what());
    }
  }
}

}  // namespace engine::content_detail
