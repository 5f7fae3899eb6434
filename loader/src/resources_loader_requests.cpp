// From request to operations and back: a dequeued request is remapped through the variants, answered
// from the cache, joined to a running load of the same asset, or given a bundle operation (with its
// missing dependencies started first as shared requests) and an asset operation chained behind it.
// Finished operations record their result in the cache and complete their requests.

#include <algorithm>

#include "engine/core/log.h"
#include "foundation/files/cutils.h"
#include "foundation/collections/object_pool.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/manifest_manager.h"
#include "foundation/scripting/string_hash.h"
#include "loader/uri_group.h"
#include "loader_state.h"

namespace Vantor::Loader {

bool WaitersBeyondFirst(const std::string& udAssetKey) {
  auto* const* waiting = detail::State().assetCallBackList.Find(udAssetKey);
  return waiting && (*waiting)->size() > 1;
}

namespace detail {

using Vantor::Utils::CUtils;
using RequestList = std::vector<CRequest*>;

namespace {

bool IsWebUrl(const std::string& url) { return url.starts_with("http://"); }

std::shared_ptr<AssetBundleDownloadOperation> NewBundleOperation(CRequest* req) {
  if (IsWebUrl(req->url())) return AssetBundleDownloadFromWebOperation::Get();
  return AssetBundleDownloadFromDiskOperation::Get();
}

void StartOrQueue(const std::shared_ptr<AssetBundleDownloadOperation>& op) {
  LoaderState& s = State();
  if (ResourcesLoader::bundleMax - static_cast<int>(s.inProgressBundleOperations.size()) <= 0) {
    s.bundleQueue.push_back(op);
  } else {
    s.inProgressBundleOperations.push_back(op);
    op->BeginDownload();
  }
}

void OnProcess() {
  LoaderState& s = State();
  s.loadingEvent.SetTotal(s.totalCount);
  s.loadingEvent.SetCurrent(s.currLoaded);
  // A reset total (all complete) never reaches the division.
  if (s.onProgress && s.totalCount > 0) {
    s.loadingEvent.progress = static_cast<float>(s.currLoaded) / static_cast<float>(s.totalCount);
    auto progress = s.onProgress;
    Guarded("OnProgress", [&] { progress(s.loadingEvent); });
  }
}

std::shared_ptr<AssetBundleDownloadOperation> LoadAssetBundleInternal(CRequest* req);

std::vector<std::int32_t> LoadDependencies(CRequest* req, CRequest* parent) {
  LoaderState& s = State();
  // Held here: the names below belong to this index, and nothing on the walk replaces it.
  const std::shared_ptr<Update::FileManifest> manifest = ManifestManager::fileManifest;
  const std::vector<std::string>& deps = manifest->GetDirectDependencies(req->key());
  if (deps.empty()) return {};
  const std::string parentBase = parent ? CUtils::GetBaseName(parent->key()) : std::string();
  std::vector<std::int32_t> hashes;
  hashes.reserve(deps.size());
  s.dependencyWalk.push_back(req->key());  // req and its key outlive this frame of the walk
  for (const std::string& dep : deps) {
    if (parent && CUtils::GetBaseName(dep) == parentBase) {
      engine::Log::Warning("Dependencies(" + parentBase + ") Contains the parent(" + req->key() + ") ! ");
      hashes.push_back(0);
      continue;
    }
    const std::string* chosen = ManifestManager::ChosenVariantName(dep);
    const std::string& mapped = chosen ? *chosen : dep;
    if (std::find(s.dependencyWalk.begin(), s.dependencyWalk.end(), mapped) != s.dependencyWalk.end()) {
      // Waiting for a bundle on its own walk would wait for ever.
      engine::Log::Warning("Dependencies(" + mapped + ") of " + req->key() + " form a cycle; not waited for");
      hashes.push_back(0);
      continue;
    }
    const std::int32_t hash = Utils::StringToHash(mapped);
    hashes.push_back(hash);
    if (CacheData* cache = CacheManager::TryGetCache(hash)) {
      if (cache->count++ == 0) ABDelayUnloadManager::CheckRemove(hash);
      continue;
    }
    CountMananger::WillAdd(hash);
    CRequest* shared = CRequest::Get();
    shared->SetRelativeUrl(mapped);
    shared->SetIsShared(true);
    shared->async = req->async;
    shared->priority = req->priority;
    UriGroup::GroupOf(req);  // stores the default group on req when it needs one
    shared->SetUris(req->uris());
    shared->dependencies = LoadDependencies(shared, req);
    LoadAssetBundleInternal(shared);
  }
  s.dependencyWalk.pop_back();
  return hashes;
}

std::shared_ptr<AssetBundleDownloadOperation> LoadAssetBundleInternal(CRequest* req) {
  LoaderState& s = State();
  if (const auto* found = s.downloadingBundles.Find(req->key())) {
    std::shared_ptr<AssetBundleDownloadOperation> running = *found;
    if (req->isShared()) req->ReleaseToPool();
    return running;
  }
  std::shared_ptr<AssetBundleDownloadOperation> op;
  if (UriGroup::CheckRequestCurrentIndexCrc(req)) {
    op = NewBundleOperation(req);
  } else {
    op = std::make_shared<AssetBundleDownloadErrorOperation>("assetbundle(" + req->key() + ") crc check wrong ");
  }
  op->SetRequest(req);
  s.downloadingBundles.Put(req->key(), op);
  CacheData* cache = nullptr;
  CacheManager::CreateOrGetCache(req->key(), cache);
  StartOrQueue(op);
  return op;
}

// Puts a bundle operation back to work at the request's next base. The chain behind it stays; an
// operation of the wrong kind for the new base (disk for an http:// base or the reverse) is replaced.
void RetryAtNextBase(const std::shared_ptr<AssetBundleDownloadOperation>& op, CRequest* req) {
  LoaderState& s = State();
  std::shared_ptr<AssetBundleDownloadOperation> retry = op;
  const bool wantWeb = IsWebUrl(req->url());
  const bool isWeb = dynamic_cast<AssetBundleDownloadFromWebOperation*>(op.get()) != nullptr;
  if (wantWeb != isWeb) {
    retry = NewBundleOperation(req);
    retry->next = std::move(op->next);
    op->ReleaseToPool();
    s.downloadingBundles.Put(req->key(), retry);
  } else {
    retry->ResetLoadState();
  }
  retry->SetRequest(req);
  s.inProgressBundleOperations.push_back(retry);
  retry->BeginDownload();
}

// Counts one request as loaded, reports progress and hands the request its result.
void FinishWaiter(CRequest* req, const engine::Variant& data, bool isError, const ResourcesLoadOperation* finished) {
  ++State().currLoaded;
  OnProcess();
  CompleteWaiter(req, data, isError, finished);
  DispatchRequest(req, isError);
}

void DispatchAssetBundleLoadAssetOperation(CRequest* req, bool isError, const ResourcesLoadOperation* finished) {
  LoaderState& s = State();
  RequestList* list = nullptr;
  const bool listed = s.assetCallBackList.Take(req->udAssetKey(), list, req->udAssetKeyHash());
  if (listed && (list->size() != 1 || (*list)[0] != req)) {
    // Taken first: the first request is handed back (and emptied) before the ones that joined it.
    const engine::Variant data = req->data;
    for (std::size_t i = 0; i < list->size(); ++i) {
      CRequest* joined = (*list)[i];
      joined->data = data;
      FinishWaiter(joined, data, isError, finished);
    }
    Vantor::Utils::ListPool<CRequest*>::Release(list);
    return;
  }
  // The request alone (nobody joined it): its own data is the result, with no copy to make.
  if (listed) Vantor::Utils::ListPool<CRequest*>::Release(list);
  FinishWaiter(req, req->data, isError, finished);
}

void RestartHttp(const std::shared_ptr<HttpLoadOperation>& op, CRequest* req) {
  op->Reset();
  StartHttpOperation(op, req);
}

}  // namespace

void CompleteWaiter(CRequest* req, const engine::Variant& data, bool isError, const ResourcesLoadOperation* finished) {
  AssetBundleLoadAssetOperation* op = req->assetOperation ? req->assetOperation->AsAssetLoad() : nullptr;
  if (!op || op == finished || op->IsDone()) return;
  op->CompleteWith(data, isError);
}

void DispatchRequest(CRequest* req, bool isError) {
  GroupQueue<CRequest*>* group = req->group;
  if (isError) {
    Guarded("OnEnd", [&] { req->DispatchEnd(); });
  } else {
    Guarded("OnComplete", [&] { req->DispatchComplete(); });
  }
  if (group) Guarded("a group callback", [&] { group->Complete(req, isError); });
  req->ReleaseToPool();
}

void StartHttpOperation(const std::shared_ptr<HttpLoadOperation>& op, CRequest* req) {
  op->SetRequest(req);
  State().inProgressOperations.push_back(op);
  op->BeginDownload();
}

void LoadAssetBundle(CRequest* req) {
  LoaderState& s = State();
  // Setting the same name again would only drop the request's derived keys, to be made again below.
  if (const std::string* mapped = ManifestManager::ChosenVariantName(req->relativeUrl());
      mapped && *mapped != req->relativeUrl()) {
    req->SetRelativeUrl(*mapped);
  }
  ABDelayUnloadManager::CheckRemove(req->keyHashCode());
  // One lookup answers both the asset cache and whether the bundle is usable.
  const CacheData* cache = CacheManager::TryGetCache(req->keyHashCode());
  if (LoadAssetFromCache(*req, cache)) {
    CompleteWaiter(req, req->data, false);
    DispatchRequest(req, false);
    return;
  }
  ++s.totalCount;

  std::shared_ptr<AssetBundleDownloadOperation> bundleOp;
  if (const auto* running = s.downloadingBundles.Find(req->key())) {
    bundleOp = *running;
  } else if (!CacheManager::Usable(cache)) {
    if (ManifestManager::fileManifest) req->dependencies = LoadDependencies(req, nullptr);
    bundleOp = LoadAssetBundleInternal(req);
  }

  const bool isScene = req->assetType() == &CacheManager::Typeof_ABScene;
  std::shared_ptr<ResourcesLoadOperation> assetOp = req->assetOperation;
  if (!assetOp) {
    if (isScene) {
      assetOp = std::make_shared<AssetBundleLoadLevelOperation>();
    } else {
      assetOp = AssetBundleLoadAssetOperationFull::Get();
    }
  }
  assetOp->SetRequest(req);

  if (!assetOp->IsLevelLoad()) {
    RequestList*& waiting = s.assetCallBackList.Slot(req->udAssetKey(), req->udAssetKeyHash());
    if (waiting) {
      waiting->push_back(req);
      assetOp->ReleaseToPool();
      return;
    }
    waiting = Vantor::Utils::ListPool<CRequest*>::Get();
    waiting->push_back(req);
  }
  if (bundleOp) {
    bundleOp->AddNext(assetOp);
  } else {
    s.inProgressOperations.push_back(assetOp);
  }
  s.loadingTasks.push_back(req);
}

bool LoadingQueue() {
  LoaderState& s = State();
  if (!s.inProgressBundleOperations.empty() || s.inLoadingQueue) return false;
  s.inLoadingQueue = true;
  struct Guard {
    LoaderState& s;
    ~Guard() { s.inLoadingQueue = false; }
  } guard{s};
  const std::uint64_t generation = s.generation;
  auto it = s.bundleGroundQueue.begin();
  while (it != s.bundleGroundQueue.end()) {
    if (ResourcesLoader::maxLoading - static_cast<int>(s.loadingTasks.size()) <= 0) return false;
    if (!it->Waiting()) {
      it = s.bundleGroundQueue.Erase(it);
    } else {
      // A single request's node gives its request once; a group's stays on it while it has more.
      CRequest* req = it->group ? it->group->Dequeue() : it->TakeRequest();
      LoadAssetBundle(req);
      if (s.generation != generation) return false;
    }
    if (s.watch.ElapsedMs() > BudgetUnit()) return true;
  }
  return false;
}

void ProcessFinishedBundleOperation(const std::shared_ptr<AssetBundleDownloadOperation>& op) {
  LoaderState& s = State();
  CRequest* req = op->request();
  if (!req) {
    // Only a cleared loader drops requests under a running operation.
    op->ReleaseToPool();
    return;
  }
  engine::Bundle* bundle = op->bundle();
  if (!bundle) {
    if (UriGroup::CheckAndSetNextUriGroup(req)) {
      RetryAtNextBase(op, req);
      return;
    }
    CacheManager::AddErrorSourceCacheDataFromReq(*req);
  } else {
    CacheManager::AddSourceCacheDataFromWWW(bundle, *req);
  }
  std::shared_ptr<ResourcesLoadOperation> chained = std::move(op->next);
  while (chained) {
    std::shared_ptr<ResourcesLoadOperation> after = std::move(chained->next);
    s.inProgressOperations.push_back(std::move(chained));
    chained = std::move(after);
  }
  s.downloadingBundles.Erase(req->key());
  op->ReleaseToPool();
  if (!bundle) {
    if (auto err = s.onAssetBundleErr) Guarded("OnAssetBundleErr", [&] { err(req); });
  } else if (auto done = s.onAssetBundleComplete) {
    Guarded("OnAssetBundleComplete", [&] { done(req, bundle); });
  }
  if (req->isShared()) req->ReleaseToPool();
}

void ProcessFinishedOperation(const std::shared_ptr<ResourcesLoadOperation>& op) {
  LoaderState& s = State();
  if (AssetBundleLoadAssetOperation* asset = op->AsAssetLoad()) {
    CRequest* req = asset->request();
    const bool failed = !asset->error.empty();
    if (req) std::erase(s.loadingTasks, req);
    asset->ReleaseToPool();
    if (req) {
      CacheManager::SetCacheAsset(req->keyHashCode(), req->udAssetKey(), req->udAssetKeyHash(), req->data);
      DispatchAssetBundleLoadAssetOperation(req, failed, op.get());
    }
    s.allCompleteCheckCount = 0.1;
    return;
  }
  if (!op->AsHttp()) return;
  const auto http = std::static_pointer_cast<HttpLoadOperation>(op);
  CRequest* req = http->request();
  if (!req) return;
  req->SetError(http->error);
  const bool failed = !http->error.empty();
  if (failed) {
    // The same operation is sent again, so the method, body and any waiting caller stay with it.
    if (UriGroup::CheckResolveHost(req) || UriGroup::CheckAndSetNextUriGroup(req)) {
      RestartHttp(http, req);
      return;
    }
  }
  DispatchRequest(req, failed);
}

void ClearState() {
  LoaderState& s = State();
  ++s.generation;
  s.bundleQueue.clear();
  s.bundleGroundQueue.Clear();
  s.loadingTasks.clear();
  s.inProgressOperations.clear();
  s.inProgressBundleOperations.clear();
  s.downloadingBundles.Clear();
  for (const auto& waiting : s.assetCallBackList.Entries()) Vantor::Utils::ListPool<CRequest*>::Release(waiting.value);
  s.assetCallBackList.Clear();
  s.dependencyWalk.clear();
  s.onAllComplete = nullptr;
  s.onProgress = nullptr;
  s.onAssetBundleComplete = nullptr;
  s.onAssetBundleErr = nullptr;
}

}  // namespace detail
}  // namespace Vantor::Loader
