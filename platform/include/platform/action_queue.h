#pragma once
// ActionQueue: parameterless actions handed from other threads to the main thread.
//
// Contract
// - Enqueue from any thread. RunAll on the main thread runs, in order, every action queued before the
//   call and removes them; actions queued meanwhile wait for the next RunAll.
// - A script error from one action goes to its server's reporter (script::CallReported), another
//   exception is logged through engine::Log; the others still run.
// - Actions run and are destroyed on the main thread, so they may hold main-thread objects; but they
//   are made on the enqueuing thread, so what they capture there must be safe to copy there.
// Thread: as above (locked).

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace Vantor::Platform {

class ActionQueue {
 public:
  void Enqueue(std::function<void()> action);
  std::size_t RunAll();
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> actions_;
};

}  // namespace Vantor::Platform
