#pragma once
// ResourcesLoader: the one loader through which scripts and components get content bundles, the
// assets in them, scenes and HTTP resources.
//
// Requests (CRequest) wait in priority groups (BundleGroundQueue; a LoadAsset request is a group of one,
// kept as its place in the loader's list rather than as a pooled group). Once per frame, on the main
// thread and within a stopwatch budget, the loader takes requests (highest priority first, only while
// no bundle operation runs and fewer than maxLoading requests are loading), maps each bundle name
// through the index's variants, starts the bundle's missing direct dependencies as shared requests,
// opens the bundle from the first base of its URI group that serves it (at most bundleMax bundle
// operations at once, the rest queued), and then takes the asset out. Requests for an asset that is
// already loading join that load; assets already loaded are answered at once from the cache. Then the
// request's callback runs (OnComplete, or OnEnd once every base has failed), its group is told and
// the request returns to its pool.
//
// The pass (Update), with B = BundleLoadBreakMilliSeconds: start queued bundle operations until
// 1.5 B (the pass ends at 3 B); advance running bundle operations, finishing them until 2 B; advance
// asset and HTTP operations until 3 B; then, when no bundle operation runs, take queued requests,
// stopping after a request once more than B has passed. After the frame (LateUpdate): the delayed
// unloads, and 0.1 s after the last asset load the all-complete check.
//
// HTTP requests (HttpRequest, WWWRequest) bypass groups, queue and limits: their operation runs from
// the call on, on the loader's HTTP worker, and completes in the pass. A failed HTTP request first
// tries the HTTP-DNS fallback (bounded, see HttpDns), then the next base of its URI group.
//
// Callbacks may call back into the loader (a completion that loads the next asset, a group that
// queues another): every list is walked by index and re-read after each step.
// Waiting across frames: LoadAsset(req, true) and the *Coroutine forms return an operation to wait on
// (co_await it in a routine, or poll IsDone()); when the request is answered without running that
// operation (from the cache, or by joining another load), the operation is done at once with the
// request's result.
// Dependency cycles in the index are cut where a bundle would wait for a bundle on its own
// dependency walk (logged), so a cycle never stalls the loader.
//
// State: all static (the component only drives the passes). Reading instance() creates, on first
// use, the scene object "AssetBundleLoader" (kept across scene loads) with the component; a loader
// component made otherwise becomes the loader when there is none, and any further one stays idle.
// Destroying the loader's component empties every queue and list and clears the four events.
// Thread: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/content/bundle.h"
#include "engine/core/type_variant.h"
#include "loader/asset_bundle_load_asset_operation.h"
#include "loader/bundle_ground_queue.h"
#include "loader/c_request.h"
#include "loader/http_load_operation.h"
#include "loader/loading_event_arg.h"

namespace Vantor::Loader {

class UriGroup;

class ResourcesLoader final : public engine::Component {
 public:
  using RequestCallback = CRequest::Callback;
  using GroupComplete = std::function<void(bool hasError)>;
  using GroupProgress = std::function<void(LoadingEventArg&)>;

  // ---- settings (scripts read and write them) ----
  // Bundles whose indexed size is below this open synchronously; 0: always asynchronously.
  static std::uint32_t asyncSize;
  // Requests loading at once.
  static std::int32_t maxLoading;
  // Bundle operations running at once.
  static std::int32_t bundleMax;
  // The budget unit B in milliseconds.
  static float BundleLoadBreakMilliSeconds;
  static constexpr std::uint32_t kDefaultAsyncSize = 0;
  static constexpr std::int32_t kDefaultMaxLoading = 3;
  static constexpr std::int32_t kDefaultBundleMax = 5;
  static constexpr float kDefaultBundleLoadBreakMilliSeconds = 25.0f;

  // ---- events (one callback per slot; an empty one is skipped) ----
  static void SetOnAllComplete(std::function<void()> fn);
  static void SetOnProgress(std::function<void(LoadingEventArg&)> fn);
  static void SetOnAssetBundleComplete(std::function<void(CRequest*, engine::Bundle*)> fn);
  static void SetOnAssetBundleErr(std::function<void(CRequest*)> fn);
  static const std::function<void()>& OnAllComplete();
  static const std::function<void(LoadingEventArg&)>& OnProgress();
  static const std::function<void(CRequest*, engine::Bundle*)>& OnAssetBundleComplete();
  static const std::function<void(CRequest*)>& OnAssetBundleErr();

  // ---- the object ----
  static ResourcesLoader* instance();
  static void Initialize();

  // ---- content ----
  // A pooled group of `reqs` (in order) with the group callbacks and priority, then LoadGroupAsset.
  static void LoadGroup(const std::vector<CRequest*>& reqs, GroupComplete groupCompleteFn,
                        GroupProgress groupProgressFn, int priority);
  static void LoadGroupAsset(BundleGroundQueue* bGroup);
  static void LoadAsset(const std::string& abName, const std::string& assetName, const LoadType* type,
                        RequestCallback onComplete, RequestCallback onEnd, int priority);
  // coroutine true: returns a new (unpooled) operation bound to req and stored in req->assetOperation.
  static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAsset(CRequest* req, bool coroutine);
  static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetCoroutine(const std::string& abName,
                                                                           const std::string& assetName,
                                                                           const LoadType* type, int priority);

  // ---- HTTP ----
  static std::shared_ptr<HttpLoadOperation> HttpRequest(const std::string& url, engine::Variant head, const LoadType* type,
                                                        RequestCallback onComplete, RequestCallback onEnd,
                                                        std::shared_ptr<UriGroup> uris);
  static std::shared_ptr<HttpLoadOperation> HttpRequest(CRequest* req, bool coroutine);
  static std::shared_ptr<HttpLoadOperation> HttpRequestCoroutine(const std::string& url, engine::Variant head,
                                                                 const LoadType* type);
  static std::shared_ptr<HttpLoadOperation> WWWRequest(const std::string& url, engine::Variant head, const LoadType* type,
                                                       RequestCallback onComplete, RequestCallback onEnd,
                                                       std::shared_ptr<UriGroup> uris);
  static std::shared_ptr<HttpLoadOperation> WWWRequest(CRequest* req, bool coroutine);
  static std::shared_ptr<HttpLoadOperation> WWWRequestCoroutine(const std::string& url, engine::Variant head,
                                                                const LoadType* type);

  // ---- what the loader holds (diagnostics, tests, benchmarks) ----
  static int totalCount();
  static int currLoaded();
  static int LoadingTaskCount();
  static int RunningBundleOperationCount();
  static int QueuedBundleOperationCount();
  static int RunningOperationCount();
  static int QueuedGroupCount();
  // True when nothing waits, loads or runs.
  static bool IsIdle();

  // The stopwatch's clock in milliseconds (monotonic). Empty restores the steady clock.
  static void SetStopwatchClock(std::function<double()> nowMilliseconds);

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace Vantor::Loader
