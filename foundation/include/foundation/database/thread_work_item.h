#pragma once
// ThreadWorkItem: one piece of work for the worker thread of ThreadWorkManager.
//
// `work(arg)` runs on the worker thread; afterwards `callBack()` runs on the main thread, during a
// frame, handed back by the manager (at most one item per frame, in the order items were added).
//
// Ownership and threads: the manager owns an item from AddWork on. After its callback the main thread
// drops its callbacks through DropCallbacks() and the worker destroys it. When the manager is gone
// (see ThreadWorkManager), the worker still runs the work of every queued item and destroys the item,
// after the main thread has dropped its callbacks; items that had already finished are destroyed on
// the main thread. So `work`, `arg`, whatever `work` touches and the item's own data must be safe to
// use and to destroy on the worker thread; script functions and engine objects belong only in
// callbacks and in what DropCallbacks() releases.

#include <any>
#include <functional>
#include <string>

namespace Vantor {

class ThreadWorkItem {
 public:
  ThreadWorkItem() = default;
  virtual ~ThreadWorkItem() = default;
  ThreadWorkItem(const ThreadWorkItem&) = delete;
  ThreadWorkItem& operator=(const ThreadWorkItem&) = delete;

  // Runs on the worker thread with `arg`.
  std::function<void(std::any& arg)> work;
  std::any arg;
  // Runs on the main thread after `work`; an empty slot is skipped.
  std::function<void()> callBack;
  // Not read or written by the manager.
  bool isFinish = false;

  // Worker thread: `work` threw; message is the exception's text. The manager has logged it and goes
  // on with the next item; the item's callback still runs. Items that report failures through their
  // callback record it here.
  virtual void OnWorkFailed(const std::string& message) { (void)message; }
  // Main thread: the callback has run, or will never run (its manager is being destroyed). Releases
  // everything that must be released on the main thread. The worker may be running `work` meanwhile,
  // so this must not touch what `work` uses.
  virtual void DropCallbacks() { callBack = nullptr; }
};

}  // namespace Vantor
