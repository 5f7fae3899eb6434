#pragma once
// The content worker: one background thread that runs bundle opens and asset decodes, highest
// priority first (first come first among equals). Jobs share their state with the request that the
// main thread polls, so the worker never touches engine objects. The thread starts with the engine
// (the first World), or with the first job where no World was made, and is joined when the process
// ends.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace engine::content_detail {

class ContentWorker {
 public:
  static ContentWorker& Shared();
  ~ContentWorker();
  // Starts the thread unless it runs. Started by the first job, the thread's creation and first
  // scheduling (which can take milliseconds) fell inside the frame that asked for the first load.
  void Start();
  // Runs Work(*state) on the worker, which keeps state alive until then: one allocation fewer than a
  // std::function for the many small decodes posted.
  template <auto Work, class T>
  void Post(int priority, std::shared_ptr<T> state) {
    PostErased(priority, std::move(state), [](void* p) { Work(*static_cast<T*>(p)); });
  }

 private:
  ContentWorker() = default;
  void PostErased(int priority, std::shared_ptr<void> state, void (*run)(void*));
  void StartLocked();  // under mutex_
  void Run();
  // Spins for up to kSpinForJob while no job is queued.
  void SpinForJob() const;

  struct Job {
    int priority = 0;
    std::uint64_t order = 0;
    std::shared_ptr<void> state;
    void (*run)(void*) = nullptr;
    bool operator<(const Job& o) const {
      return priority != o.priority ? priority < o.priority : order > o.order;
    }
  };
  // A load posts its next job as soon as the main thread sees the last one done, a few microseconds
  // later: a worker that slept meanwhile costs a wake-up on both sides for every job.
  static constexpr std::chrono::microseconds kSpinForJob{50};

  std::mutex mutex_;
  std::condition_variable wake_;
  std::priority_queue<Job> jobs_;
  std::atomic<std::size_t> queued_{0};  // jobs_.size(), written under mutex_, read by the spin
  std::uint64_t nextOrder_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine::content_detail
