#pragma once
// ThreadWorkManager: the system's one general worker thread, a component on its own scene object
// "ThreadWorkManager" (an ordinary object, destroyed by a scene load).
//
//   main thread                           worker thread
//   AddWork ──> [works] ───────────────>  item.work(item.arg)
//                                                │
//   Update (once per frame) <── [finishs] <──────┘
//     takes the oldest finished item, then runs its callBack with no lock held
//
// - instance() makes the manager on first use (and again after the previous one was destroyed); its
//   worker starts when the component is created.
// - Items run one at a time in the order added; at most one finished item is handed back per frame.
//   After its callback the main thread drops the item's callbacks and the worker destroys it, before
//   its next work: what the work allocated (a query's rows) is freed where it was filled, not in a frame.
// - An exception thrown by an item's work is caught, logged as an error and passed to the item's
//   OnWorkFailed; the worker goes on. A script error from a callback goes to its
//   server's reporter (script::CallReported), another exception is logged; the next frame goes on.
// - When the manager is destroyed, the main thread drops the callbacks of every item not yet handed
//   back (DropCallbacks), but the worker still carries out the work of every item queued, in order,
//   before it ends: queued database writes are never lost. A manager made afterwards starts its
//   items only after every earlier worker has ended, so the order of work is kept across managers.
//   The main thread never waits for this; FinishRetiredWorkers() waits (at shutdown, and in tests),
//   and the process waits for it at exit.
// Threads: instance(), the lifecycle and FinishRetiredWorkers on the main thread; AddWork on any.

#include <memory>

#include "engine/core/component.h"
#include "foundation/database/thread_work_item.h"

namespace Vantor {

namespace detail {
struct WorkQueues;
}

class ThreadWorkManager final : public engine::Component {
 public:
  // Not registered: it names itself.
  const char* TypeName() const override { return "ThreadWorkManager"; }

  ThreadWorkManager();
  ~ThreadWorkManager() override;

  // The live manager, made (on a new scene object of the current World) when there is none; null
  // only when there is no World.
  static ThreadWorkManager* instance();
  // The live manager or null; never makes one.
  static ThreadWorkManager* Current();

  // Queues the item for the worker and wakes it. A null item is ignored.
  void AddWork(std::unique_ptr<ThreadWorkItem> item);

  // Waits until the workers of destroyed managers have carried out all their queued work.
  static void FinishRetiredWorkers();

  // Items taken by the worker since the last reset (every 60 s of real time); for diagnostics.
  int count() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Retire();

  std::shared_ptr<detail::WorkQueues> queues_;
  double startTime_ = 0;
};

}  // namespace Vantor
