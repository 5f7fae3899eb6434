// The loader's public calls and its per-frame passes. The state lives in one function-local static
// (loader_state.h); the component only drives the passes, so requests made before the component
// exists are kept and served once it runs (the calls create it on first use).

#include "loader/resources_loader.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/uri_group.h"
#include "loader_state.h"
#include "localization_source.h"
#include "loader/bundle_ground_queue.h"
#include "loader/script_progress.h"

namespace Vantor::Loader {

// Limits that scripts can change at run time. Update reads bundleMax and the time budget as it
// runs, so new values count without a restart.
std::uint32_t ResourcesLoader::asyncSize = kDefaultAsyncSize;
std::int32_t ResourcesLoader::maxLoading = kDefaultMaxLoading;
std::int32_t ResourcesLoader::bundleMax = kDefaultBundleMax;
float ResourcesLoader::BundleLoadBreakMilliSeconds = kDefaultBundleLoadBreakMilliSeconds;

namespace detail {

// The unit called B in the pass comments. Update measures its stages in multiples of it: 1.5, 2
// and 3.
double BudgetUnit() { return static_cast<double>(ResourcesLoader::BundleLoadBreakMilliSeconds); }

}  // namespace detail

using detail::State;

// ---- events ----

void ResourcesLoader::SetOnAllComplete(std::function<void()> fn) { State().onAllComplete = std::move(fn); }
void ResourcesLoader::SetOnProgress(std::function<void(LoadingEventArg&)> fn) { State().onProgress = std::move(fn); }
void ResourcesLoader::SetOnAssetBundleComplete(std::function<void(CRequest*, engine::Bundle*)> fn) {
  State().onAssetBundleComplete = std::move(fn);
}
void ResourcesLoader::SetOnAssetBundleErr(std::function<void(CRequest*)> fn) { State().onAssetBundleErr = std::move(fn); }
// The getters return references to the stored functions, so what a caller sees through one changes
// with the next Set.
const std::function<void()>& ResourcesLoader::OnAllComplete() { return State().onAllComplete; }
const std::function<void(LoadingEventArg&)>& ResourcesLoader::OnProgress() { return State().onProgress; }
const std::function<void(CRequest*, engine::Bundle*)>& ResourcesLoader::OnAssetBundleComplete() {
  return State().onAssetBundleComplete;
}
const std::function<void(CRequest*)>& ResourcesLoader::OnAssetBundleErr() { return State().onAssetBundleErr; }

// ---- the object ----

ResourcesLoader* ResourcesLoader::instance() { return State().loader.Get(); }

// Called for its effect: asking for the instance creates the component that runs the passes.
void ResourcesLoader::Initialize() { instance(); }

// ---- content ----

void ResourcesLoader::LoadGroup(const std::vector<CRequest*>& reqs, GroupComplete groupCompleteFn,
                                GroupProgress groupProgressFn, int priority) {
  // The callbacks and the priority are set before the first Enqueue, because Enqueue can answer a
  // request from the cache at once.
  BundleGroundQueue* group = BundleGroundQueue::Get();
  group->onProgress = std::move(groupProgressFn);
  group->onComplete = std::move(groupCompleteFn);
  group->priority = priority;
  for (CRequest* req : reqs) {
    // Null entries are skipped, so a list of nulls behaves like an empty one.
    if (req) group->Enqueue(req);
  }
  LoadGroupAsset(group);
}

// Queues a filled group. The group must have its requests by now, since an empty one is reported
// as finished, if it is down, instead of being queued.
void ResourcesLoader::LoadGroupAsset(BundleGroundQueue* bGroup) {
  if (!bGroup) return;
  Initialize();
  if (bGroup->Count() == 0) {
    // Every request was answered from the cache: the group reports and goes back to its pool.
    if (bGroup->IsDown()) bGroup->DispatchOnComplete();
    return;
  }
  State().bundleGroundQueue.Insert(bGroup);
  // Tries to start work right away, without waiting for the next Update.
  detail::LoadingQueue();
}

void ResourcesLoader::LoadAsset(const std::string& abName, const std::string& assetName, const LoadType* type,
                                RequestCallback onComplete, RequestCallback onEnd, int priority) {
  CRequest* req = CRequest::Get();
  req->priority = priority;
  req->SetAssetName(assetName);
  req->SetAssetType(type);
  req->SetRelativeUrl(abName);
  req->OnEnd = std::move(onEnd);
  req->OnComplete = std::move(onComplete);
  // With false no operation is made, so the result reaches the caller through the two callbacks
  // alone.
  LoadAsset(req, false);
}

// Queues a single request. With coroutine true it also returns an operation to wait on; otherwise,
// as for a null request, the result is null.
std::shared_ptr<AssetBundleLoadAssetOperation> ResourcesLoader::LoadAsset(CRequest* req, bool coroutine) {
  if (!req) return nullptr;
  std::shared_ptr<AssetBundleLoadAssetOperation> op;
  if (coroutine) {
    // Types are compared by address, so a scene load is recognized only when the caller passes
    // this very descriptor.
    if (req->assetType() == &CacheManager::Typeof_ABScene) {
      op = std::make_shared<AssetBundleLoadLevelOperation>();
    } else {
      op = std::make_shared<AssetBundleLoadAssetOperationFull>();
    }
    op->SetRequest(req);
    // Request and operation now know each other. This must come before the cache is asked, so that
    // an answer found there can complete the operation.
    req->assetOperation = op;
    // Answered at enqueue from the cache: the waiter gets the result without the operation running.
    if (LoadAssetFromCache(*req)) op->CompleteWith(req->data, false);
  }
  // The request's group of one, with no callbacks of its own, is its node in the group list (see
  // group_list.h): answered from the cache at once as a group's Enqueue would, else queued by its
  // priority as its group would be.
  req->group = nullptr;
  // Asked for both kinds of call. Once answered, the request must not enter the queue, or it would
  // be served twice.
  const bool answered = AnswerFromCache(req);
  Initialize();
  if (answered) return op;
  State().bundleGroundQueue.Insert(req);
  detail::LoadingQueue();
  return op;
}

std::shared_ptr<AssetBundleLoadAssetOperation> ResourcesLoader::LoadAssetCoroutine(const std::string& abName,
                                                                                   const std::string& assetName,
                                                                                   const LoadType* type, int priority) {
  CRequest* req = CRequest::Get();
  req->priority = priority;
  req->SetAssetName(assetName);
  req->SetAssetType(type);
  req->SetRelativeUrl(abName);
  // No callbacks are set; the caller waits on the returned operation.
  return LoadAsset(req, true);
}

// ---- HTTP ----

namespace {

// Builds the request that the HTTP and WWW calls share. The coroutine variants pass null callbacks
// and no URI group, since their result is read from the operation.
CRequest* HttpRequestFor(const std::string& url, engine::Variant head, const LoadType* type,
                         ResourcesLoader::RequestCallback onComplete, ResourcesLoader::RequestCallback onEnd,
                         std::shared_ptr<UriGroup> uris) {
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl(url);
  req->head = std::move(head);
  req->SetAssetType(type);
  req->OnEnd = std::move(onEnd);
  req->OnComplete = std::move(onComplete);
  req->SetUris(std::move(uris));
  return req;
}

// Common start for both kinds of web request; Op is the only difference. These requests go
// straight to StartHttpOperation and don't pass through the bundle group queue, so group
// priorities don't affect them.
template <class Op>
std::shared_ptr<HttpLoadOperation> StartHttp(CRequest* req, bool coroutine) {
  if (!req) return nullptr;
  ResourcesLoader::Initialize();
  // A waiting coroutine may still read its operation after it has finished, so it gets one of its
  // own. A pooled one could be reset and lent to another request by then.
  std::shared_ptr<Op> op = coroutine ? std::make_shared<Op>() : Op::Get();
  if (coroutine) req->assetOperation = op;
  detail::StartHttpOperation(op, req);
  return op;
}

}  // namespace

std::shared_ptr<HttpLoadOperation> ResourcesLoader::HttpRequest(const std::string& url, engine::Variant head,
                                                                const LoadType* type, RequestCallback onComplete,
                                                                RequestCallback onEnd, std::shared_ptr<UriGroup> uris) {
  // The operation returned here comes from Op::Get, so callers should take the result from the
  // callbacks and not keep the operation after it ends.
  return HttpRequest(HttpRequestFor(url, std::move(head), type, std::move(onComplete), std::move(onEnd), std::move(uris)),
                     false);
}

std::shared_ptr<HttpLoadOperation> ResourcesLoader::HttpRequest(CRequest* req, bool coroutine) {
  return StartHttp<WebRequestOperation>(req, coroutine);
}

std::shared_ptr<HttpLoadOperation> ResourcesLoader::HttpRequestCoroutine(const std::string& url, engine::Variant head,
                                                                         const LoadType* type) {
  // True selects an operation outside the pool, which the caller can keep and read when it is
  // done.
  return HttpRequest(HttpRequestFor(url, std::move(head), type, nullptr, nullptr, nullptr), true);
}

std::shared_ptr<HttpLoadOperation> ResourcesLoader::WWWRequest(const std::string& url, engine::Variant head,
                                                               const LoadType* type, RequestCallback onComplete,
                                                               RequestCallback onEnd, std::shared_ptr<UriGroup> uris) {
  return WWWRequest(HttpRequestFor(url, std::move(head), type, std::move(onComplete), std::move(onEnd), std::move(uris)),
                    false);
}

std::shared_ptr<HttpLoadOperation> ResourcesLoader::WWWRequest(CRequest* req, bool coroutine) {
  return StartHttp<WWWRequestOperation>(req, coroutine);
}

std::shared_ptr<HttpLoadOperation> ResourcesLoader::WWWRequestCoroutine(const std::string& url, engine::Variant head,
                                                                        const LoadType* type) {
  return WWWRequest(HttpRequestFor(url, std::move(head), type, nullptr, nullptr, nullptr), true);
}

// ---- diagnostics ----

int ResourcesLoader::totalCount() { return State().totalCount; }
// Runs up together with totalCount over a batch; LateUpdate sets both back to 0 when the batch is
// reported complete.
int ResourcesLoader::currLoaded() { return State().currLoaded; }
int ResourcesLoader::LoadingTaskCount() { return static_cast<int>(State().loadingTasks.size()); }
int ResourcesLoader::RunningBundleOperationCount() { return static_cast<int>(State().inProgressBundleOperations.size()); }
int ResourcesLoader::QueuedBundleOperationCount() { return static_cast<int>(State().bundleQueue.size()); }
int ResourcesLoader::RunningOperationCount() { return static_cast<int>(State().inProgressOperations.size()); }
// Not every node in the list is still waiting, so the list is walked instead of taking its size.
int ResourcesLoader::QueuedGroupCount() {
  int n = 0;
  for (const auto& node : State().bundleGroundQueue.Nodes()) n += node.Waiting() ? 1 : 0;
  return n;
}
// True when nothing is queued or running. The countdown in LateUpdate isn't looked at, so
// OnAllComplete can still be due when this is already true.
bool ResourcesLoader::IsIdle() {
  const detail::LoaderState& s = State();
  return QueuedGroupCount() == 0 && s.loadingTasks.empty() && s.inProgressOperations.empty() &&
         s.inProgressBundleOperations.empty() && s.bundleQueue.empty();
}

// Replaces the clock behind the time budget, in milliseconds, so the stages of Update can be
// driven without real time passing.
void ResourcesLoader::SetStopwatchClock(std::function<double()> nowMilliseconds) {
  detail::Stopwatch::SetClock(std::move(nowMilliseconds));
}

// ---- the passes ----

void ResourcesLoader::Awake() {
  // A loader component made by content or by name becomes the loader when there is none yet.
  if (State().loader.ClaimIfFree(this)) detail::InstallLocalizationTableSource();
}

// One frame of loading in four steps that share a stopwatch. With a budget unit of 2 ms, starting
// bundles stops at 3 ms, finishing them at 4 ms and advancing the other operations at 6 ms.
// Reaching 6 ms already in the first two steps ends the whole pass.
void ResourcesLoader::Update() {
  detail::LoaderState& s = State();
  if (s.loader.Existing() != this) return;  // a second component never runs a second pass
  const double unit = detail::BudgetUnit();
  // Finishing an operation runs callbacks, which may replace the loader's state. A changed
  // generation tells the loops that their lists and index can no longer be relied on.
  const std::uint64_t generation = s.generation;
  s.watch.Restart();

  // 1. Start queued bundle operations while slots are free.
  while (static_cast<int>(s.inProgressBundleOperations.size()) < bundleMax && !s.bundleQueue.empty()) {
    const double elapsed = s.watch.ElapsedMs();
    if (elapsed >= 3 * unit) return;
    // Stops starting new bundles but goes on to step 2, so the running ones still advance.
    if (elapsed >= 1.5 * unit) break;
    std::shared_ptr<AssetBundleDownloadOperation> op = std::move(s.bundleQueue.front());
    s.bundleQueue.pop_front();
    // Listed as running before the download begins, so it already counts against bundleMax.
    s.inProgressBundleOperations.push_back(op);
    op->BeginDownload();
  }

  // 2. Advance running bundle operations; finish them until 2 B.
  for (std::size_t i = 0; i < s.inProgressBundleOperations.size();) {
    // A copy of the shared pointer, since the erase below would otherwise release the operation
    // while it is still needed.
    std::shared_ptr<AssetBundleDownloadOperation> op = s.inProgressBundleOperations[i];
    // True means still working. The clock isn't read in that case, so all the waiting ones are
    // passed in one go.
    if (op->Update()) {
      ++i;
      continue;
    }
    // Removed before it is processed, so callbacks see it as no longer running. The next operation
    // moves into index i, which is why i isn't raised on this path.
    s.inProgressBundleOperations.erase(s.inProgressBundleOperations.begin() + static_cast<std::ptrdiff_t>(i));
    detail::ProcessFinishedBundleOperation(op);
    if (s.generation != generation) return;
    const double elapsed = s.watch.ElapsedMs();
    if (elapsed >= 3 * unit) return;
    if (elapsed >= 2 * unit) break;
  }

  // 3. Advance asset and HTTP operations until 3 B. An operation still waiting costs next to nothing,
  // so the clock is read after each one that finished and after every few that waited.
  constexpr int kWaitingBetweenClockReads = 8;
  // With twenty waiting operations the clock is read after the eighth and the sixteenth. One that
  // finishes causes a read at once and starts the count again.
  int waitingSinceClockRead = 0;
  for (std::size_t i = 0; i < s.inProgressOperations.size();) {
    std::shared_ptr<ResourcesLoadOperation> op = s.inProgressOperations[i];
    if (op->Update()) {
      ++i;
      if (++waitingSinceClockRead < kWaitingBetweenClockReads) continue;
    } else {
      // As in step 2, the next operation takes over this index.
      s.inProgressOperations.erase(s.inProgressOperations.begin() + static_cast<std::ptrdiff_t>(i));
      detail::ProcessFinishedOperation(op);
      if (s.generation != generation) return;
    }
    waitingSinceClockRead = 0;
    // Leaves the loop and not the method, so step 4 can still take new requests.
    if (s.watch.ElapsedMs() >= 3 * unit) break;
  }

  // 4. Take queued requests.
  if (s.inProgressBundleOperations.empty()) detail::LoadingQueue();
}

// Runs the delayed unloads, then the countdown that ends in OnAllComplete. The countdown lets a
// pause between two loads pass without a report.
void ResourcesLoader::LateUpdate() {
  detail::LoaderState& s = State();
  if (s.loader.Existing() != this) return;
  ABDelayUnloadManager::Update();
  if (s.allCompleteCheckCount <= 0) return;
  // Despite its name this holds time, not a number of checks. From 0.5 with frames of 0.2 it goes
  // to 0.3, 0.1 and below zero, so the third frame reports.
  s.allCompleteCheckCount -= GetSceneObject()->GetWorld().GetTime().DeltaTime();
  if (s.allCompleteCheckCount > 0) return;
  s.allCompleteCheckCount = 0;
  // If work has started again in the meantime, the countdown ends without a report and the totals
  // are kept.
  if (s.inProgressBundleOperations.empty() && s.loadingTasks.empty()) {
    // Cleared before the callback, so loads started from inside it count from zero.
    s.totalCount = 0;
    s.currLoaded = 0;
    // Works on a copy, so the callback may replace or clear OnAllComplete while it runs.
    if (auto done = s.onAllComplete) detail::Guarded("OnAllComplete", done);
  }
}

void ResourcesLoader::OnDestroy() {
  detail::LoaderState& s = State();
  // A component that isn't the loader leaves the shared state alone, as in Update.
  if (s.loader.Existing() != this) return;
  // The state is cleared while this component is still the registered loader; only then is the
  // place given up.
  detail::ClearState();
  s.loader.Release(this);
}

void RegisterResourcesLoader() {
  // Requests and type descriptors cross through their own conversions (c_request.h, load_type.h),
  // progress callbacks through script_progress.h.
  using Callback = CRequest::Callback;
  using BundleComplete = std::function<void(CRequest*, engine::Bundle*)>;
  // Overloads registered under one name are separate calls with different parameters. Setters take
  // their functions by value and move them on.
  engine::ClassBuilder<ResourcesLoader>("Vantor.Loader.ResourcesLoader")
      .Base<engine::Component>()
      .StaticField("asyncSize", &ResourcesLoader::asyncSize)
      .StaticField("maxLoading", &ResourcesLoader::maxLoading)
      .StaticField("bundleMax", &ResourcesLoader::bundleMax)
      .StaticField("BundleLoadBreakMilliSeconds", &ResourcesLoader::BundleLoadBreakMilliSeconds)
      .StaticProperty("instance", [] { return ResourcesLoader::instance(); })
      .Static("Initialize", [] { ResourcesLoader::Initialize(); })
      // The four events, as fields scripts assign (and as setters).
      .StaticProperty("OnAllComplete", [] { return ResourcesLoader::OnAllComplete(); },
                      [](std::function<void()> fn) { ResourcesLoader::SetOnAllComplete(std::move(fn)); })
      .StaticProperty("OnProgress", [] { return ProgressToScript(ResourcesLoader::OnProgress()); },
                      [](ScriptProgress fn) { ResourcesLoader::SetOnProgress(ProgressFromScript(std::move(fn))); })
      .StaticProperty("OnAssetBundleComplete", [] { return ResourcesLoader::OnAssetBundleComplete(); },
                      [](BundleComplete fn) { ResourcesLoader::SetOnAssetBundleComplete(std::move(fn)); })
      .StaticProperty("OnAssetBundleErr", [] { return ResourcesLoader::OnAssetBundleErr(); },
                      [](Callback fn) { ResourcesLoader::SetOnAssetBundleErr(std::move(fn)); })
      .Static("SetOnAllComplete", [](std::function<void()> fn) { ResourcesLoader::SetOnAllComplete(std::move(fn)); })
      .Static("SetOnProgress", [](ScriptProgress fn) {
        ResourcesLoader::SetOnProgress(ProgressFromScript(std::move(fn)));
      })
      .Static("SetOnAssetBundleComplete", [](BundleComplete fn) { ResourcesLoader::SetOnAssetBundleComplete(std::move(fn)); })
      .Static("SetOnAssetBundleErr", [](Callback fn) { ResourcesLoader::SetOnAssetBundleErr(std::move(fn)); })
      .Static("LoadGroupAsset", [](BundleGroundQueue* group) { ResourcesLoader::LoadGroupAsset(group); })
      .Static("LoadLuaTable",
              [](const std::vector<CRequest*>& reqs, std::function<void(bool)> groupCompleteFn,
                 ScriptProgress groupProgressFn, int priority) {
                // Scripts reach LoadGroup under the name LoadLuaTable. The progress callback is
                // converted first, because scripts use another signature than the loader.
                ResourcesLoader::LoadGroup(reqs, std::move(groupCompleteFn), ProgressFromScript(std::move(groupProgressFn)),
                                           priority);
              })
      .Static("LoadAsset", [](const std::string& abName, const std::string& assetName, const LoadType* type,
                              Callback onComplete, Callback onEnd, int priority) {
        ResourcesLoader::LoadAsset(abName, assetName, type, std::move(onComplete), std::move(onEnd),
                                   priority);
      })
      .Static("LoadAsset", [](CRequest* req, bool coroutine) { return ResourcesLoader::LoadAsset(req, coroutine); })
      .Static("LoadAssetCoroutine", [](const std::string& abName, const std::string& assetName, const LoadType* type,
                                       int priority) {
        return ResourcesLoader::LoadAssetCoroutine(abName, assetName, type, priority);
      })
      .Static("HttpRequest", [](const std::string& url, engine::Variant head, const LoadType* type,
                                Callback onComplete, Callback onEnd, std::shared_ptr<UriGroup> uris) {
        return ResourcesLoader::HttpRequest(url, std::move(head), type, std::move(onComplete),
                                            std::move(onEnd), std::move(uris));
      })
      .Static("HttpRequest", [](CRequest* req, bool coroutine) { return ResourcesLoader::HttpRequest(req, coroutine); })
      .Static("HttpRequestCoroutine", [](const std::string& url, engine::Variant head, const LoadType* type) {
        return ResourcesLoader::HttpRequestCoroutine(url, std::move(head), type);
      })
      .Static("WWWRequest", [](const std::string& url, engine::Variant head, const LoadType* type,
                               Callback onComplete, Callback onEnd, std::shared_ptr<UriGroup> uris) {
        return ResourcesLoader::WWWRequest(url, std::move(head), type, std::move(onComplete),
                                           std::move(onEnd), std::move(uris));
      })
      .Static("WWWRequest", [](CRequest* req, bool coroutine) { return ResourcesLoader::WWWRequest(req, coroutine); })
      .Static("WWWRequestCoroutine", [](const std::string& url, engine::Variant head, const LoadType* type) {
        return ResourcesLoader::WWWRequestCoroutine(url, std::move(head), type);
      });
}

}  // namespace Vantor::Loader
