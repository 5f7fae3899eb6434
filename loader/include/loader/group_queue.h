#pragma once
// GroupQueue<T>: a priority group of queued items with progress and completion reporting; the base of
// the loader's request groups and of the background downloader's queues.
//
// Items wait in a first-in-first-out queue; Dequeue moves one into the in-flight set; Complete takes
// it out, counts it as loaded and reports progress; once nothing waits and loadedCount has reached
// totalCount the group reports completion once (onComplete(hasError)), clears its callbacks and calls
// ReleaseToPool (a pooled group goes back to its pool: the caller must not touch it afterwards).
// A failed item counts as loaded; the group keeps only an empty text per failure.
//
// Thread: main thread; the in-flight set is a locked dictionary.

#include <functional>
#include <string>
#include <vector>

#include "foundation/collections/fifo_queue.h"
#include "foundation/collections/object_pool.h"
#include "foundation/collections/safe_dictionary.h"
#include "loader/loading_event_arg.h"

namespace Vantor::Loader {

template <class T>
class GroupQueue : public Vantor::Utils::IReleaseToPool {
 public:
  GroupQueue() = default;
  explicit GroupQueue(int priority_) : priority(priority_) {}
  ~GroupQueue() override = default;

  // Items still waiting (not those in flight).
  int Count() const { return static_cast<int>(groupRes.size()); }
  int LoadingCount() const { return static_cast<int>(loadingGroupRes.Count()); }
  bool IsDown() const { return groupRes.empty() && loadedCount >= totalCount; }

  virtual void Enqueue(T item) {
    groupRes.push_back(std::move(item));
    ++totalCount;
  }

  // The next waiting item, now in flight; T{} when nothing waits.
  T Dequeue() {
    if (groupRes.empty()) return T{};
    T item = std::move(groupRes.front());
    groupRes.pop_front();
    loadingGroupRes.Set(item, 0);
    return item;
  }

  bool Complete(T item, bool isError) {
    if (loadingGroupRes.Remove(item)) {
      ++loadedCount;
      if (m_OnComplete) {
        m_OnComplete(item, isError);
      } else {
        OnComplete(item, isError);
      }
      DispatchOnProgress();
    }
    if (IsDown()) DispatchOnComplete();
    return true;
  }

  void OnComplete(const T&, bool isError) {
    loadingEventArg.SetTotal(totalCount);
    loadingEventArg.SetCurrent(loadedCount);
    if (isError) errRes.emplace_back();
  }

  void Reset() {
    loadedCount = 0;
    totalCount = 0;
    groupRes.clear();
    loadingGroupRes.Clear();
    errRes.clear();
  }

  void DispatchOnProgress() {
    if (onProgress) onProgress(loadingEventArg);
  }

  void DispatchOnComplete() {
    std::size_t errors = errRes.size();
    Reset();
    // Copied out first: the callback may enqueue into (or drop) this group.
    auto complete = std::move(onComplete);
    onProgress = nullptr;
    onComplete = nullptr;
    if (complete) complete(errors > 0);
    ReleaseToPool();
  }

  void ReleaseToPool() override {}

  std::function<void(LoadingEventArg&)> onProgress;
  std::function<void(bool hasError)> onComplete;
  int priority = 0;
  LoadingEventArg loadingEventArg;
  int loadedCount = 0;
  int totalCount = 0;
  Vantor::Collections::FifoQueue<T> groupRes;
  Vantor::Collections::SafeDictionary<T, int> loadingGroupRes;
  std::vector<std::string> errRes;
  std::function<void(T, bool)> m_OnComplete;
};

}  // namespace Vantor::Loader
