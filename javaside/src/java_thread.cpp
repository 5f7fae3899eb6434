#include "javaside/java_thread.h"

#include <exception>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace javaside {

JavaThread::JavaThread(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

JavaThread::~JavaThread() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(tasks_);
  }
  wake_.notify_all();
  idle_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void JavaThread::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void JavaThread::WaitUntilIdle() {
  VANTOR_ASSERT(!IsCurrent(), "WaitUntilIdle() on the thread itself would never return");
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !busy_); });
}

bool JavaThread::IsIdle() {
  std::lock_guard lock(mutex_);
  return tasks_.empty() && !busy_;
}

void JavaThread::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (stopping_) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Error("Uncaught exception on Java thread '" + name_ + "': " + e.what());
    } catch (...) {
      engine::Log::Error("Uncaught exception on Java thread '" + name_ + "'");
    }
    // Whatever the task captured goes away here, off the lock.
    task = nullptr;
    lock.lock();
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

}  // namespace javaside
