#pragma once
// engine::Bundle: an open content bundle (an engine object), its assets made on demand.
//
// Opening: OpenFile / OpenBytes check the whole container (bundle_file.h) at once and return the
// bundle, or throw ContentError. OpenFileAsync / OpenBytesAsync do the reading and checking on the
// content worker thread and return a request that the main thread polls (IsDone, then Bundle() or
// Error()). A bundle whose stored name is already open is refused ("already open"), as a second copy
// would make asset and scene names ambiguous.
//
// Loading: LoadAsset(name, type) makes the asset on first use and returns the same object afterwards
// (until it is destroyed); names compare ignoring ASCII case; AssetType::Any takes the first asset of
// that name. References to other assets resolve in this bundle first, then in the open bundles it
// declares as dependencies; one that resolves nowhere is logged as a warning and reads as null.
// LoadAssetAsync / LoadAllAssetsAsync decode on the worker and make the objects on the main thread
// when the request is first seen done. A failed load (damaged payload, bad field, unknown class)
// gives null with the reason in LastError() (sync) or the request's Error() (async), and is logged.
// Scenes: a bundle's scene assets become loadable by name through World::LoadScene while the bundle
// is open; LoadScene is a shortcut for that, with a request that is done once the scene is built.
//
// Unloading: Unload(false) closes the bundle and keeps the assets taken from it alive; Unload(true)
// destroys them too. Either way the bundle object itself is destroyed: Refs to it read as null.
//
// Thread: main thread only, except where a request says otherwise. Requests are shared values: a
// request may outlive its bundle (it then reports an error).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/asset_data.h"
#include "engine/content/bundle_file.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {

class Bundle;

namespace content_detail {
struct OpenJob;
struct LoadJob;
struct AssetLoad;
struct SceneJob;
}  // namespace content_detail

class BundleOpenRequest;
class AssetLoadRequest;
class SceneLoadRequest;

class Bundle final : public Object {
 public:
  ~Bundle() override;

  static Bundle* OpenFile(const std::filesystem::path& path);
  static Bundle* OpenBytes(std::vector<std::uint8_t> bytes, std::string source = "<bytes>");
  // `priority`: higher runs first among waiting background jobs.
  static std::shared_ptr<BundleOpenRequest> OpenFileAsync(const std::filesystem::path& path, int priority = 0);
  static std::shared_ptr<BundleOpenRequest> OpenBytesAsync(std::vector<std::uint8_t> bytes,
                                                           std::string source = "<bytes>", int priority = 0);
  // Open bundles by stored name (exact), or null.
  static Bundle* FindOpen(std::string_view name);
  static std::vector<Bundle*> AllOpen();

  const std::string& BundleName() const { return file_->Name(); }
  const std::vector<std::string>& Dependencies() const { return file_->Dependencies(); }
  const BundleFile& File() const { return *file_; }
  bool Contains(std::string_view name, AssetType type = AssetType::Any) const { return file_->Find(name, type) != nullptr; }
  std::vector<std::string> AssetNames() const;
  std::vector<std::string> SceneNames() const;

  // Null on failure (LastError() says why; the failure is logged).
  Asset* LoadAsset(std::string_view name, AssetType type = AssetType::Any);
  template <class T>
  T* LoadAsset(std::string_view name, AssetType type) { return dynamic_cast<T*>(LoadAsset(name, type)); }
  // Every asset, in bundle order; entries that fail are left out (and logged).
  std::vector<Asset*> LoadAllAssets(AssetType type = AssetType::Any);
  std::shared_ptr<AssetLoadRequest> LoadAssetAsync(std::string_view name, AssetType type = AssetType::Any, int priority = 0);
  std::shared_ptr<AssetLoadRequest> LoadAllAssetsAsync(AssetType type = AssetType::Any, int priority = 0);
  const std::string& LastError() const { return lastError_; }

  // World::LoadScene of a scene of this bundle; null when the bundle has no such scene.
  std::shared_ptr<SceneLoadRequest> LoadScene(std::string_view name, LoadSceneMode mode);

  void Unload(bool unloadAllLoadedObjects);

 private:
  friend class AssetLoadRequest;
  friend class BundleOpenRequest;
  friend class BundleSceneSource;
  class Links;
  explicit Bundle(BundleFile file);
  static Bundle* Adopt(BundleFile file);

  // Makes (or returns) the asset of an entry from decoded data; null with lastError_ on failure.
  Asset* Materialise(std::size_t index, AssetData* decoded);
  Asset* Resolve(const ContentAssetRef& ref);
  std::shared_ptr<AssetLoadRequest> PostLoad(std::shared_ptr<content_detail::AssetLoad> load, int priority);
  std::size_t IndexOf(const BundleEntry* entry) const { return static_cast<std::size_t>(entry - file_->Entries().data()); }

  std::shared_ptr<const BundleFile> file_;  // shared with background loads of its assets
  std::vector<Ref<Asset>> loaded_;     // per entry
  std::vector<bool> materialising_;    // per entry: a reference cycle guard
  std::vector<Ref<Asset>> taken_;      // every asset made from this bundle
  std::vector<std::shared_ptr<SceneLoadRequest>> pendingScenes_;
  std::string lastError_;
};

// A background open. IsDone() and Progress() may be read on any thread; Bundle() and Error() on the
// main thread once IsDone().
class BundleOpenRequest {
 public:
  bool IsDone() const;
  float Progress() const { return IsDone() ? 1.0f : 0.0f; }
  // The open bundle (made on the first call after the work is done), or null on failure.
  Bundle* GetBundle();
  const std::string& Error();
  explicit BundleOpenRequest(std::shared_ptr<content_detail::OpenJob> job) : job_(std::move(job)) {}

 private:
  void Finish();
  std::shared_ptr<content_detail::OpenJob> job_;
  bool finished_ = false;
  Ref<Bundle> bundle_;
  std::string error_;
};

// A background asset load (one asset, or all assets of the bundle).
class AssetLoadRequest {
 public:
  bool IsDone() const;
  // Main thread, after IsDone(): the asset (null on failure), all assets (in bundle order).
  Asset* GetAsset();
  const std::vector<Ref<Asset>>& AllAssets();
  const std::string& Error();
  // Made by Bundle beside its job, in one allocation (content_detail::AssetLoad).
  explicit AssetLoadRequest(content_detail::LoadJob& job) : job_(&job) {}

 private:
  friend class Bundle;
  void Finish();
  content_detail::LoadJob* job_;  // beside this request; its data is let go once finished
  Ref<Bundle> bundle_;
  mutable bool doneAtNextCheck_ = false;  // the job is already done (a small raw load copied at once)
  bool finished_ = false;
  bool all_ = false;
  Ref<Asset> asset_;                // a single load's asset
  std::vector<Ref<Asset>> assets_;  // a load-all's assets (a single load's, once asked for)
  std::string error_;
};

// A scene load through a bundle: done once the World has built the scene (or the load failed).
class SceneLoadRequest {
 public:
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }

 private:
  friend class Bundle;
  friend class BundleSceneSource;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace engine
