#pragma once
// javaside::JavaThread: one thread of the Java side, running posted tasks in order. The Java stand-ins
// answer on it (listener callbacks, messages to scene objects), as the real Java side answers on its
// own threads.
//
// Contract
// - Post() from any thread; tasks run one at a time, in posting order, on the thread.
// - An exception thrown by a task is logged through engine::Log and the thread goes on.
// - WaitUntilIdle() blocks until every task posted before it (and any they post) has run. It must not
//   be called on the thread itself.
// - Destruction stops the thread after the running task; tasks not yet run are dropped (destroyed on
//   the destroying thread).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace javaside {

class JavaThread {
 public:
  explicit JavaThread(std::string name);
  ~JavaThread();
  JavaThread(const JavaThread&) = delete;
  JavaThread& operator=(const JavaThread&) = delete;

  void Post(std::function<void()> task);
  void WaitUntilIdle();
  // No task queued or running at this moment.
  bool IsIdle();
  bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
  const std::string& Name() const { return name_; }

 private:
  void Run();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace javaside
