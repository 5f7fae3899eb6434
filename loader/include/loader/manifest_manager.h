#pragma once
// ManifestManager: the bundle indexes of the running app. The built-in index (from the app content)
// is `fileManifest`, into which the updated index from persistent storage is merged when its app
// number version is not older; `updateFileManifest` keeps the update as loaded, merged or not.
// It answers entries, variant choice and the CRC check of persistent copies, keeps the marker files
// of one-time steps, and clears stale persistent bundles after an app upgrade.
//
// CRC trust: a persistent bundle is used only after its CRC-32 matched its entry once in this run;
// the result is kept on the entry (ABInfo::state), so a failed check stays failed for the run even
// if the file is replaced (unless the downloader sets the state).
//
// Markers: empty files named v_/f_/b_{appVersion}_{indexCrc} (see docs/content.md); their paths are
// computed on first use, so load the index first.
//
// Names from the index are joined to the persistent folder only when they stay inside it.
//
// Thread: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "loader/file_manifest.h"
#include "loader/loading_event_arg.h"

namespace engine {
class Component;
}

namespace Vantor::Loader {

class CRequest;

class ManifestManager {
 public:
  using Action = std::function<void()>;
  using ProgressAction = std::function<void(LoadingEventArg&)>;

  static std::shared_ptr<Update::FileManifest> fileManifest;
  static std::shared_ptr<Update::FileManifest> updateFileManifest;
  static std::vector<std::string> bundlesWithVariant;
  static const std::vector<std::string>& ActiveVariants();
  static void SetActiveVariants(std::vector<std::string> variants);

  // "filemanifest.u3d" by its hashed name in the real app-content / persistent folder.
  static void LoadFileManifest(const Action& onComplete);
  static void LoadUpdateFileManifest(const Action& onComplete);
  // The first FileManifest data asset of the bundle file at `path`, or null (missing file: silently;
  // damaged file or no such asset: logged).
  static std::shared_ptr<Update::FileManifest> ReadFileManifest(const std::string& path, bool logMissingAsset);

  static std::shared_ptr<Update::ABInfo> GetABInfo(const std::string& abName);
  static bool CheckIsInFileManifest(const std::string& abName);
  static std::string RemapVariantName(const std::string& assetBundleName);
  // The full name of the variant RemapVariantName would choose, or null when it keeps the name. The
  // text belongs to the bundle index (valid while it stays loaded).
  static const std::string* ChosenVariantName(const std::string& assetBundleName);
  static std::string GetVariantName(const std::string& assetBundleName);

  static bool CheckPersistentCrc(Update::ABInfo& abInfo);
  static bool CheckReqCrc(CRequest& req);

  static bool CheckABIsDone(const std::string& abName);
  static bool CheckAllDependenciesABIsDone(const std::string& abName);
  // Where on-demand downloads are queued (the background downloader installs it); empty: nowhere.
  static std::function<void(const std::shared_ptr<Update::ABInfo>&, int priority)> queueDownload;

  static bool CheckNeedUncompressStreamingAssets();
  static void CompleteUncompressStreamingAssets();
  static bool CheckFirstLoad();
  static void FinishFirstLoad();
  static bool CheckNeedBackgroundLoad();
  static void FinishBackgroundLoad();
  static bool CheckNeedExtensionsFolder(const std::string& folder);
  static void FinishExtensionsFolder(const std::string& folder);

  // Starts the clearing routine on `host` (by default the loader's persistent object
  // "AssetBundleLoader", made when missing) when the updated index is older than the built-in one;
  // otherwise calls onComplete at once.
  static void CheckClearCacheFiles(ProgressAction onProgress, Action onComplete, engine::Component* host = nullptr);
  static engine::Routine StartClearOldFiles(ProgressAction onProgress, Action onComplete);

  // Forgets the indexes, variants and cached marker paths (a restart of the client).
  static void Reset();

 private:
  static std::string MarkerPath(char prefix);
};

}  // namespace Vantor::Loader
