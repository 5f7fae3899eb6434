#pragma once
// Bundle operations: open the content bundle of a request from its current base, on disk or over
// HTTP, and report the open bundle (or an error text). A bundle operation counts as finished only
// once the request's dependency bundles are done too (failed dependencies count as done), so the
// asset operations chained behind it always find the dependencies in place.
//
//   AssetBundleDownloadFromDiskOperation (pooled)  opens the file at the request URL, synchronously
//       when the index says it is smaller than ResourcesLoader::asyncSize, else on the content worker.
//   AssetBundleDownloadFromWebOperation (pooled)   downloads the bundle over HTTP on the loader's HTTP
//       worker, then opens the bytes on the content worker.
//   AssetBundleDownloadErrorOperation (not pooled) finished from the start, with the error the loader
//       sets (a CRC check that left no base).
//
// Lifecycle: Get (pool) or make -> bound to a request -> queued or running -> BeginDownload ->
// Update true while loading -> finished (Update false) -> the loader records the result and releases
// it, or resets its load state (ResetLoadState), binds the request again and begins again at the
// request's next base (the chain behind it is kept).
// Thread: main thread only.

#include <memory>
#include <string>

#include "engine/content/bundle.h"
#include "engine/core/ref.h"
#include "loader/resources_load_operation.h"

namespace Vantor::Loader {

class HttpTransfer;

class AssetBundleDownloadOperation : public ResourcesLoadOperation {
 public:
  void BeginDownload() {
    if (m_BeginDownload) m_BeginDownload();
  }
  void RegisterBeginDownLoad(std::function<void()> begin) { m_BeginDownload = std::move(begin); }
  // Appends op at the end of the chain that starts here.
  void AddNext(std::shared_ptr<ResourcesLoadOperation> op);
  // Forgets the last attempt (bundle, error, engine requests) but keeps the request and the chain.
  virtual void ResetLoadState();
  void Reset() override;

  engine::Bundle* bundle() const { return assetBundle.Get(); }

  bool isDone = false;
  std::string error;
  engine::Ref<engine::Bundle> assetBundle;

 protected:
  AssetBundleDownloadOperation();
  // Dependencies of the bound request are all done (true without a request).
  bool DependenciesDone() const;

  std::function<void()> m_BeginDownload;
};

class AssetBundleDownloadFromDiskOperation final : public AssetBundleDownloadOperation {
 public:
  AssetBundleDownloadFromDiskOperation();
  static std::shared_ptr<AssetBundleDownloadFromDiskOperation> Get();
  void ReleaseToPool() override;
  void ResetLoadState() override;

 private:
  void Begin();
  bool IsLoadFinished() const;
  bool Step();

  std::shared_ptr<engine::BundleOpenRequest> m_abRequest;
};

class AssetBundleDownloadFromWebOperation final : public AssetBundleDownloadOperation {
 public:
  AssetBundleDownloadFromWebOperation();
  static std::shared_ptr<AssetBundleDownloadFromWebOperation> Get();
  void ReleaseToPool() override;
  void ResetLoadState() override;

 private:
  void Begin();
  bool IsLoadFinished();
  bool Step();

  std::shared_ptr<HttpTransfer> m_webrequest;
  std::shared_ptr<engine::BundleOpenRequest> m_asyncOperation;  // the open of the downloaded bytes
  bool m_openStarted = false;
};

class AssetBundleDownloadErrorOperation final : public AssetBundleDownloadOperation {
 public:
  explicit AssetBundleDownloadErrorOperation(std::string errorText);
  void ResetLoadState() override {}
};

}  // namespace Vantor::Loader
