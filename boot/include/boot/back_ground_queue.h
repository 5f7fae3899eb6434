#pragma once
// BackGroundQueue: one priority queue of the background downloader, a load group of bundle index
// entries. Enqueueing resets an entry's state to None and adds its size to totalSize; a finished
// entry adds its size to loadedSize, or its name to errRes when it failed; the progress record then
// carries total = totalSize and current = loadedSize (bytes of finished files). The group reports
// onComplete(hasError) once its last entry is done. Its release to pool does nothing: the downloader
// keeps its queues for its lifetime.
//
// An entry whose name is already waiting or in flight in this queue is not queued a second time (a
// second copy could never be completed, so the queue would never finish).
//
// ABInfoComparer orders entries by priority, highest first.
//
// Thread: main thread only (the downloader hands results over in its Update).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "loader/file_manifest.h"
#include "loader/group_queue.h"

namespace Vantor::Update {

class BackGroundQueue final : public Loader::GroupQueue<std::shared_ptr<ABInfo>> {
 public:
  explicit BackGroundQueue(int priority);

  // Null entries and entries already held are ignored.
  void Enqueue(std::shared_ptr<ABInfo> info) override;
  void ReleaseToPool() override {}
  // Whether an entry of that name (case-insensitive) is waiting or in flight here.
  bool Holds(const std::string& abName) const;

  std::uint32_t totalSize = 0;
  std::uint32_t loadedSize = 0;

 private:
  void OnEntryComplete(const std::shared_ptr<ABInfo>& info, bool isError);

  std::unordered_set<std::string, NameHash, NameEqual> held_;
};

struct ABInfoComparer {
  bool operator()(const std::shared_ptr<ABInfo>& a, const std::shared_ptr<ABInfo>& b) const {
    return a->priority > b->priority;
  }
};

}  // namespace Vantor::Update
