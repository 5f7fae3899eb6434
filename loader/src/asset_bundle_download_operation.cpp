// Bundle operations. The disk operation opens through the engine (at once for small bundles, else on
// the content worker); the web operation downloads on the loader's HTTP worker and opens the bytes on
// the content worker. Either finishes only when the request's dependencies are done as well.

#include "loader/asset_bundle_download_operation.h"

#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "foundation/files/cutils.h"
#include "loader/http_core.h"
#include "loader/cache_manager.h"
#include "loader/manifest_manager.h"
#include "loader/resources_loader.h"
#include "operation_pool.h"

namespace Vantor::Loader {

using Vantor::Utils::CUtils;

namespace {

detail::OperationPool<AssetBundleDownloadFromDiskOperation>& DiskPool() {
  static detail::OperationPool<AssetBundleDownloadFromDiskOperation> pool;
  return pool;
}

detail::OperationPool<AssetBundleDownloadFromWebOperation>& WebPool() {
  static detail::OperationPool<AssetBundleDownloadFromWebOperation> pool;
  return pool;
}

std::string NotExistText(CRequest* req) {
  return "the asset bundle(" + (req ? req->key() : std::string()) + ") is not exist. CRequest(" +
         (req ? req->assetName() : std::string()) + ")";
}

}  // namespace

// ---- base ----

AssetBundleDownloadOperation::AssetBundleDownloadOperation() {
  m_IsDone = [this] { return isDone; };
}

// Walks to the end of the chain before linking, so operations keep the order they were added in.
// The chain must not loop back on itself, or the walk never ends.
void AssetBundleDownloadOperation::AddNext(std::shared_ptr<ResourcesLoadOperation> op) {
  ResourcesLoadOperation* tail = this;
  while (tail->next) tail = tail->next.get();
  tail->next = std::move(op);
}

void AssetBundleDownloadOperation::ResetLoadState() {
  isDone = false;
  error.clear();
  assetBundle.Reset();
}

void AssetBundleDownloadOperation::Reset() {
  ResourcesLoadOperation::Reset();
  ResetLoadState();
}

// With no request there is nothing to wait for, so it counts as done and the operation can end
// instead of staying pending.
bool AssetBundleDownloadOperation::DependenciesDone() const {
  CRequest* req = request();
  return !req || CacheManager::CheckDependenciesComplete(*req);
}

// ---- disk ----

AssetBundleDownloadFromDiskOperation::AssetBundleDownloadFromDiskOperation() {
  m_OnUpdate = [this] { return Step(); };
  m_BeginDownload = [this] { Begin(); };
}

std::shared_ptr<AssetBundleDownloadFromDiskOperation> AssetBundleDownloadFromDiskOperation::Get() {
  return DiskPool().Get();
}

void AssetBundleDownloadFromDiskOperation::ReleaseToPool() {
  if (pool) DiskPool().Release(std::static_pointer_cast<AssetBundleDownloadFromDiskOperation>(shared_from_this()));
}

void AssetBundleDownloadFromDiskOperation::ResetLoadState() {
  AssetBundleDownloadOperation::ResetLoadState();
  m_abRequest.reset();
}

// Leaves isDone alone on every path: Step later turns what was started here, or the lack of it,
// into a bundle or an error.
void AssetBundleDownloadFromDiskOperation::Begin() {
  CRequest* req = request();
  if (!req) return;
  const std::string path = CUtils::GetAndroidABLoadPath(req->url());
  auto info = ManifestManager::GetABInfo(req->key());
  // Opens on the calling thread when the manifest size is below the threshold. A size equal to it,
  // or a bundle the manifest has no entry for, goes the asynchronous way.
  if (info && info->size < ResourcesLoader::asyncSize) {
    try {
      assetBundle = engine::Bundle::OpenFile(path);
    } catch (const std::exception&) {
      // A missing or damaged file leaves the operation without a bundle; the loader tries the next
      // base, as it does when an asynchronous open fails.
    }
    return;
  }
  m_abRequest = engine::Bundle::OpenFileAsync(path, req->priority);
}

// Without m_abRequest the open has already succeeded or failed, or there was no request, so just
// the dependencies are left to wait for.
bool AssetBundleDownloadFromDiskOperation::IsLoadFinished() const {
  if (m_abRequest && !m_abRequest->IsDone()) return false;
  return DependenciesDone();
}

// True asks for another update, false ends the updates.
bool AssetBundleDownloadFromDiskOperation::Step() {
  if (isDone) return false;
  if (!IsLoadFinished()) return true;
  if (m_abRequest) assetBundle = m_abRequest->GetBundle();
  // Begin swallows a failed open, so an empty bundle is the sign of failure, and the error text is
  // made here.
  if (!assetBundle) error = NotExistText(request());
  m_abRequest.reset();
  isDone = true;
  return false;
}

// ---- web ----

AssetBundleDownloadFromWebOperation::AssetBundleDownloadFromWebOperation() {
  m_OnUpdate = [this] { return Step(); };
  m_BeginDownload = [this] { Begin(); };
}

std::shared_ptr<AssetBundleDownloadFromWebOperation> AssetBundleDownloadFromWebOperation::Get() {
  return WebPool().Get();
}

void AssetBundleDownloadFromWebOperation::ReleaseToPool() {
  if (pool) WebPool().Release(std::static_pointer_cast<AssetBundleDownloadFromWebOperation>(shared_from_this()));
}

void AssetBundleDownloadFromWebOperation::ResetLoadState() {
  AssetBundleDownloadOperation::ResetLoadState();
  // Cancelled before the handle is dropped, since afterwards nothing here could stop a download
  // still running.
  if (m_webrequest) HttpCore::Cancel(m_webrequest);
  m_webrequest.reset();
  m_asyncOperation.reset();
  m_openStarted = false;
}

void AssetBundleDownloadFromWebOperation::Begin() {
  CRequest* req = request();
  // m_webrequest stays null, which IsLoadFinished takes as finished and Step reports as an error.
  if (!req) return;
  HttpCall call;
  call.url = req->url();
  m_webrequest = HttpCore::Start(std::move(call));
}

// The download counts as done once its bytes are open (or the download failed).
bool AssetBundleDownloadFromWebOperation::IsLoadFinished() {
  if (!m_webrequest) return true;
  if (!m_webrequest->IsDone()) return false;
  if (!m_openStarted) {
    // Set whatever the outcome, so the body is taken once: a second pass would find it emptied and
    // open zero bytes.
    m_openStarted = true;
    HttpOutcome& out = m_webrequest->Outcome();
    if (HttpErrorText(out).empty()) {
      CRequest* req = request();
      // The body is copied into a byte vector and then emptied. clear() alone normally keeps the
      // capacity, so shrink_to_fit asks for that memory back instead of holding it while the
      // bundle opens.
      std::vector<std::uint8_t> bytes(out.body.begin(), out.body.end());
      out.body.clear();
      out.body.shrink_to_fit();
      m_asyncOperation = engine::Bundle::OpenBytesAsync(std::move(bytes), req ? req->url() : std::string("<download>"),
                                                        req ? req->priority : 0);
    }
  }
  // After a failed download there is no open to wait for, but the dependencies are still awaited
  // before the error comes out.
  if (m_asyncOperation && !m_asyncOperation->IsDone()) return false;
  return DependenciesDone();
}

bool AssetBundleDownloadFromWebOperation::Step() {
  if (isDone) return false;
  if (!IsLoadFinished()) return true;
  CRequest* req = request();
  if (!m_webrequest) {
    error = "the webrequest is null CRequest(" + (req ? req->key() : std::string()) + "," +
            (req ? req->assetName() : std::string()) + ")";
  } else {
    // An HTTP error takes precedence and is logged; a bundle missing after a good download just
    // sets the error text.
    error = HttpErrorText(m_webrequest->Outcome());
    if (error.empty()) {
      if (m_asyncOperation) assetBundle = m_asyncOperation->GetBundle();
      if (!assetBundle) error = NotExistText(req);
    } else {
      engine::Log::Error(error);
    }
  }
  m_webrequest.reset();
  m_asyncOperation.reset();
  isDone = true;
  return false;
}

// ---- error ----

AssetBundleDownloadErrorOperation::AssetBundleDownloadErrorOperation(std::string errorText) {
  // isDone is true from the start, so the base class's m_IsDone answers true at once and the
  // update has nothing to do.
  error = std::move(errorText);
  isDone = true;
  m_OnUpdate = [] { return false; };
}

}  // namespace Vantor::Loader
