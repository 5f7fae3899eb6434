#pragma once
// The loader's static state and the steps its two source files share (resources_loader.cpp: the
// public calls and the per-frame pass; resources_loader_requests.cpp: turning requests into bundle
// and asset operations and finishing them).
//
// Lists changed during their own walk follow the project's rule: vectors are walked by index and
// their size re-read after every step; the group list (group_list.h) is only ever erased from by
// LoadingQueue, which does not nest.
// Thread: main thread only.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/word_hash.h"
#include "foundation/collections/small_map.h"
#include "foundation/time/tick_clock.h"
#include "loader/asset_bundle_download_operation.h"
#include "loader/bundle_ground_queue.h"
#include "loader/loading_event_arg.h"
#include "loader/resources_loader.h"
#include "group_list.h"
#include "script/call_reported.h"

namespace Vantor::Loader::detail {

// The pass's stopwatch, read after every request taken: the tick stopwatch, or a clock set for tests.
class Stopwatch {
 public:
  void Restart() {
    if (const auto& clock = Clock()) {
      start_ = clock();
    } else {
      watch_.Restart();
    }
  }
  double ElapsedMs() const {
    if (const auto& clock = Clock()) return clock() - start_;
    return watch_.ElapsedMilliseconds();
  }
  static void SetClock(std::function<double()> now) { Clock() = std::move(now); }

 private:
  static std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
  }
  static double Now() {
    if (const auto& clock = Clock()) return clock();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  double start_ = Now();  // what a set clock measures from until the first restart
  Vantor::Time::TickStopwatch watch_;
};

struct LoaderState {
  int totalCount = 0;
  int currLoaded = 0;
  Stopwatch watch;
  LoadingEventArg loadingEvent;
  std::deque<std::shared_ptr<AssetBundleDownloadOperation>> bundleQueue;
  GroupList bundleGroundQueue;
  std::vector<CRequest*> loadingTasks;
  std::vector<std::shared_ptr<ResourcesLoadOperation>> inProgressOperations;
  std::vector<std::shared_ptr<AssetBundleDownloadOperation>> inProgressBundleOperations;
  // Both take an entry per load and give it back when the load ends, and hold about as many as are
  // loading at once.
  template <class V>
  using ByName = Vantor::Collections::SmallMap<std::string, V, engine::TextHash>;
  ByName<std::vector<CRequest*>*> assetCallBackList;
  ByName<std::shared_ptr<AssetBundleDownloadOperation>> downloadingBundles;
  double allCompleteCheckCount = 0;

  std::function<void()> onAllComplete;
  std::function<void(LoadingEventArg&)> onProgress;
  std::function<void(CRequest*, engine::Bundle*)> onAssetBundleComplete;
  std::function<void(CRequest*)> onAssetBundleErr;

  // The component that runs the passes; the first one made (by instance() or by content) is it.
  engine::PersistentService<ResourcesLoader> loader{"AssetBundleLoader"};
  // Bundle keys on the dependency walk under way (a cycle guard): views of the keys of the requests
  // being walked, each popped before its request can be released.
  std::vector<std::string_view> dependencyWalk;
  bool inLoadingQueue = false;
  // Raised by Clear, so that a walk interrupted by a callback that destroyed the loader stops.
  std::uint64_t generation = 0;
};

// Inline: read a few times for every request and every frame.
inline LoaderState& State() {
  static LoaderState state;
  return state;
}
double BudgetUnit();

// resources_loader_requests.cpp
void LoadAssetBundle(CRequest* req);
bool LoadingQueue();
void ProcessFinishedBundleOperation(const std::shared_ptr<AssetBundleDownloadOperation>& op);
void ProcessFinishedOperation(const std::shared_ptr<ResourcesLoadOperation>& op);
// Adds an HTTP operation to the running list and starts it.
void StartHttpOperation(const std::shared_ptr<HttpLoadOperation>& op, CRequest* req);
// Ends a request's own wait-across-frames operation with a result it did not load itself.
void CompleteWaiter(CRequest* req, const engine::Variant& data, bool isError,
                    const ResourcesLoadOperation* finished = nullptr);
// Empties every queue and list (the component's destruction).
void ClearState();

// Runs a callback (a script's or a caller's); a script error goes to its server's reporter, another
// exception is logged, and neither goes further, so a failing callback never leaves the loader's
// lists half updated.
template <class F>
void Guarded(const char* what, F&& fn) {
  try {
    script::CallReported(std::forward<F>(fn));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ResourcesLoader: ") + what + " failed: " + e.what());
  }
}
// Runs the request's OnEnd (isError) or OnComplete, tells its group and returns it to its pool; each
// callback guarded.
void DispatchRequest(CRequest* req, bool isError);

}  // namespace Vantor::Loader::detail

namespace Vantor::Loader {
// Whether requests other than the first wait on the load of this asset key (asset operations ask it).
bool WaitersBeyondFirst(const std::string& udAssetKey);
}  // namespace Vantor::Loader
