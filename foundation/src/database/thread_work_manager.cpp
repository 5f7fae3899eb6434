// The worker thread and its two queues.
//
// State of one manager (WorkQueues, shared by the component and its worker thread):
//   works     pending items, with `inFlight` (the item whose work runs now) and `stopping`; one lock
//   finishs   finished items waiting for the main thread; its own lock
// The worker takes `works`, and while holding it may take `finishs` to hand an item over (so a
// manager being stopped can never receive an item after it has emptied `finishs`). The main thread
// takes one lock at a time and runs callbacks with none held, so there is no lock cycle.
//
// Lifetime of workers (WorkerRegistry): every worker has a ticket, in order of creation, and does no
// work until every worker with a lower ticket has ended; so the work of a destroyed manager is done
// before that of the next one. A destroyed manager's worker is "retired": it finishes its queue and
// ends; its thread is joined by FinishRetiredWorkers, by the next manager's start once it has ended,
// or at process exit (the registry's destructor), so no queued write is cut off by a normal exit.

#include "foundation/database/thread_work_manager.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "script/call_reported.h"

namespace Vantor {

namespace detail {

struct WorkQueues {
  std::mutex worksMutex;
  std::condition_variable wake;
  std::deque<std::unique_ptr<ThreadWorkItem>> works;
  ThreadWorkItem* inFlight = nullptr;
  bool stopping = false;
  // Items whose callback has run, handed back for the worker to destroy.
  std::vector<std::unique_ptr<ThreadWorkItem>> handedBack;

  std::mutex finishsMutex;
  std::deque<std::unique_ptr<ThreadWorkItem>> finishs;

  std::atomic<int> count{0};
  std::uint64_t ticket = 0;
};

}  // namespace detail

namespace {

using detail::WorkQueues;

constexpr double kCountResetSeconds = 60.0;

// Main thread: no callback of this manager will run any more. Pending and running items keep their
// work; their callbacks go now, on this thread. Finished items are released here too.
void StopQueues(WorkQueues& q) {
  {
    std::lock_guard lock(q.worksMutex);
    q.stopping = true;
    for (auto& item : q.works) item->DropCallbacks();
    if (q.inFlight) q.inFlight->DropCallbacks();
  }
  q.wake.notify_one();
  std::deque<std::unique_ptr<ThreadWorkItem>> finished;
  {
    std::lock_guard lock(q.finishsMutex);
    finished.swap(q.finishs);
  }
  // Destroyed here, outside the lock: callbacks may hold script references.
}

// Main thread, after the item's callback: its script references go here, the rest (a query's result
// can be large) goes to the worker that filled it, so the frame does not pay for freeing it. A stopped
// manager's worker may have ended: the item is then destroyed here.
void HandBack(WorkQueues& q, std::unique_ptr<ThreadWorkItem> item) {
  item->DropCallbacks();
  {
    std::lock_guard lock(q.worksMutex);
    if (q.stopping) return;
    q.handedBack.push_back(std::move(item));
  }
  q.wake.notify_one();
}

void RunWork(ThreadWorkItem& item) {
  std::string failure;
  try {
    if (item.work) item.work(item.arg);
    return;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "an exception that is not a std::exception";
  }
  engine::Log::Error("ThreadWorkManager: a work item failed: " + failure);
  try {
    item.OnWorkFailed(failure);
  } catch (...) {
    engine::Log::Error("ThreadWorkManager: a work item failed to record its failure");
  }
}

class WorkerRegistry {
 public:
  static WorkerRegistry& Get() {
    static WorkerRegistry registry;
    return registry;
  }

  ~WorkerRegistry() {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      for (Worker& w : workers_) {
        if (!w.retired)
          if (auto q = w.queues.lock()) StopQueues(*q);
        threads.push_back(std::move(w.thread));
      }
      workers_.clear();
    }
    for (std::thread& t : threads) t.join();
  }

  void Start(const std::shared_ptr<WorkQueues>& queues) {
    JoinEnded();
    std::lock_guard lock(mutex_);
    queues->ticket = next_++;
    running_.insert(queues->ticket);
    workers_.push_back({queues->ticket, std::thread(&WorkerRegistry::WorkerMain, this, queues), queues, false});
  }

  void Retire(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    for (Worker& w : workers_)
      if (w.ticket == ticket) w.retired = true;
  }

  void JoinRetired() { Join([](const Worker& w, const std::set<std::uint64_t>&) { return w.retired; }); }

 private:
  struct Worker {
    std::uint64_t ticket;
    std::thread thread;
    std::weak_ptr<WorkQueues> queues;
    bool retired;
  };

  // Joins (outside the lock) every worker that `pick` chooses.
  template <class Pick>
  void Join(Pick pick) {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      for (auto it = workers_.begin(); it != workers_.end();) {
        if (pick(*it, running_)) {
          threads.push_back(std::move(it->thread));
          it = workers_.erase(it);
        } else {
          ++it;
        }
      }
    }
    for (std::thread& t : threads) t.join();
  }

  // Workers that have already ended: joining them does not wait.
  void JoinEnded() {
    Join([](const Worker& w, const std::set<std::uint64_t>& running) { return running.count(w.ticket) == 0; });
  }

  void WorkerMain(std::shared_ptr<WorkQueues> q) {
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return *running_.begin() == q->ticket; });
    }
    std::vector<std::unique_ptr<ThreadWorkItem>> handedBack;  // swapped with the queue's, so it keeps its room
    for (;;) {
      std::unique_ptr<ThreadWorkItem> item;
      {
        std::unique_lock lock(q->worksMutex);
        q->wake.wait(lock, [&] { return !q->works.empty() || !q->handedBack.empty() || q->stopping; });
        if (!q->handedBack.empty()) handedBack.swap(q->handedBack);
        if (!q->works.empty()) {
          item = std::move(q->works.front());
          q->works.pop_front();
          q->inFlight = item.get();
        } else if (handedBack.empty()) {
          break;  // stopping, and every queued item is done
        }
      }
      // Freed before the next work runs, so what it allocates can reuse the memory.
      handedBack.clear();
      if (!item) continue;
      RunWork(*item);
      q->count.fetch_add(1, std::memory_order_relaxed);
      std::lock_guard lock(q->worksMutex);
      q->inFlight = nullptr;
      if (!q->stopping) {
        std::lock_guard finishLock(q->finishsMutex);
        q->finishs.push_back(std::move(item));
      }
      // When stopping, the item dies here; the main thread has already dropped its callbacks.
    }
    std::lock_guard lock(mutex_);
    running_.erase(q->ticket);
    cv_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::set<std::uint64_t> running_;
  std::vector<Worker> workers_;
  std::uint64_t next_ = 1;
};

// An ordinary object, destroyed by a scene load; the next instance() makes a new manager.
engine::PersistentService<ThreadWorkManager>& Service() {
  static engine::PersistentService<ThreadWorkManager> service("ThreadWorkManager",
                                                              {.sceneLoads = engine::SceneLoads::Destroy});
  return service;
}

}  // namespace

ThreadWorkManager::ThreadWorkManager() = default;

ThreadWorkManager::~ThreadWorkManager() { Retire(); }

ThreadWorkManager* ThreadWorkManager::instance() { return Service().GetIfWorld(); }

ThreadWorkManager* ThreadWorkManager::Current() { return Service().Existing(); }

void ThreadWorkManager::AddWork(std::unique_ptr<ThreadWorkItem> item) {
  if (!item || !queues_) return;
  {
    std::lock_guard lock(queues_->worksMutex);
    queues_->works.push_back(std::move(item));
  }
  queues_->wake.notify_one();
}

void ThreadWorkManager::FinishRetiredWorkers() { WorkerRegistry::Get().JoinRetired(); }

int ThreadWorkManager::count() const { return queues_ ? queues_->count.load(std::memory_order_relaxed) : 0; }

void ThreadWorkManager::Awake() {
  if (Service().Existing() != nullptr)
    engine::Log::Warning("ThreadWorkManager: a second manager was made; make it through ThreadWorkManager::instance()");
  Service().Claim(this);
  startTime_ = GetSceneObject()->GetWorld().GetTime().RealtimeSinceStartup();
  queues_ = std::make_shared<WorkQueues>();
  WorkerRegistry::Get().Start(queues_);
}

void ThreadWorkManager::Update() {
  const double now = GetSceneObject()->GetWorld().GetTime().RealtimeSinceStartup();
  if (now - startTime_ > kCountResetSeconds) {
    startTime_ = now;
    queues_->count.store(0, std::memory_order_relaxed);
  }
  std::unique_ptr<ThreadWorkItem> item;
  {
    std::lock_guard lock(queues_->finishsMutex);
    if (queues_->finishs.empty()) return;
    item = std::move(queues_->finishs.front());
    queues_->finishs.pop_front();
  }
  // The callback may destroy this manager.
  const std::shared_ptr<WorkQueues> queues = queues_;
  if (item->callBack) {
    try {
      script::CallReported(item->callBack);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("ThreadWorkManager: a work item's callback failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("ThreadWorkManager: a work item's callback failed");
    }
  }
  HandBack(*queues, std::move(item));
}

void ThreadWorkManager::OnDestroy() { Retire(); }

void ThreadWorkManager::Retire() {
  if (!queues_) return;
  Service().Release(this);
  StopQueues(*queues_);
  WorkerRegistry::Get().Retire(queues_->ticket);
  queues_.reset();
}

}  // namespace Vantor
