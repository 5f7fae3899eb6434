// The manifest manager's state is a handful of statics: the two indexes, the active variants and
// the cached marker paths. Every path made from an index or request name goes through ConfinedPath,
// so a hostile downloaded index can neither read nor delete outside the persistent folder.
#include "loader/manifest_manager.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "engine/content/bundle.h"
#include "engine/content/content_error.h"
#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "foundation/files/confined_path.h"
#include "foundation/files/cutils.h"
#include "loader/c_request.h"
#include "loader/content_name.h"
#include "loader/vantor_setting.h"
#include "loader/script_progress.h"

namespace Vantor::Loader {

using Update::ABInfo;
using Update::ABInfoState;
using Update::FileManifest;
using Vantor::Utils::CUtils;
namespace fs = std::filesystem;

// The index that the lookups read. LoadUpdateFileManifest merges the downloaded index into this
// same object, so afterwards it answers for both. It may be null, and lookups then behave as if
// nothing were listed.
std::shared_ptr<FileManifest> ManifestManager::fileManifest;
// The downloaded index, kept beside the merged one because CheckReqCrc and StartClearOldFiles need
// to know which entries came from it.
std::shared_ptr<FileManifest> ManifestManager::updateFileManifest;
std::vector<std::string> ManifestManager::bundlesWithVariant;
// Optional hook. While it is empty, CheckABIsDone and CheckAllDependenciesABIsDone still report
// bundles that are not done but queue nothing.
std::function<void(const std::shared_ptr<ABInfo>&, int)> ManifestManager::queueDownload;

namespace {

// Position is preference: the variant at index 0 beats the one at index 1 in ChooseVariant.
std::vector<std::string>& Active() {
  static std::vector<std::string> active;
  return active;
}

// One path for each marker prefix; an empty string means MarkerPath has not built it yet.
struct Markers {
  std::string v, f, b;
};
Markers& CachedMarkers() {
  static Markers m;
  return m;
}

std::string IndexFileName() { return CUtils::GetRightFileName("filemanifest.u3d"); }

// Without a current world the version is empty, and a marker name then has nothing between its two
// underscores.
std::string AppVersion() {
  engine::World* w = engine::World::CurrentOrNull();
  return w ? w->Facts().appVersion : std::string();
}

// Part of every marker name, so a different index asks for different marker files. Without an
// index it is 0.
std::uint32_t IndexCrc() { return ManifestManager::fileManifest ? ManifestManager::fileManifest->crc32 : 0; }

// Creates a marker whose presence alone carries the meaning. An existing marker is left untouched,
// so finishing a step twice is harmless. A folder that cannot be created is not reported here but
// shows up as a failed rename below.
void CreateEmptyFile(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (fs::exists(path, ec)) return;
  // The inner scope closes the stream before the rename, so the final name appears only once the
  // file has been written and closed.
  std::string temp = path + ".tmp";
  { std::ofstream out(temp, std::ios::binary | std::ios::trunc); }
  fs::rename(temp, path, ec);
  if (ec) engine::Log::Error("cannot write marker " + path + ": " + ec.message());
}

// A variant choice: the variant of `base` ranked best by ActiveVariants (unlisted: 0x7FFFFFFE),
// the first registered winning ties; null when `base` has none.
const Update::VariantsInfo* ChooseVariant(const std::string& base) {
  // The result points into the index, so it must not be kept once fileManifest is replaced or
  // changed.
  if (!ManifestManager::fileManifest) return nullptr;
  const auto* variants = ManifestManager::fileManifest->GetVariants(base);
  if (!variants || variants->empty()) return nullptr;
  const Update::VariantsInfo* best = nullptr;
  // One above the rank of an unlisted variant, so a base whose variants are all unlisted still
  // gets its first one instead of null.
  std::int64_t bestRank = 0x7FFFFFFF;
  for (const auto& v : *variants) {
    std::int64_t rank = 0x7FFFFFFE;
    const auto& active = Active();
    for (std::size_t i = 0; i < active.size(); ++i) {
      if (active[i] == v.variants) {
        rank = static_cast<std::int64_t>(i);
        break;
      }
    }
    // Strictly less, so the earlier entry wins a tie. With active {hd, sd} and variants registered
    // as sd, hd, the ranks are 1 and 0 and hd is chosen; with nothing active both rank 0x7FFFFFFE
    // and sd stays.
    if (rank < bestRank) {
      bestRank = rank;
      best = &v;
    }
  }
  return best;
}

// The persistent file of an index or request name, or nullopt when the name would leave the folder.
std::optional<std::string> PersistentFile(const std::string& name) {
  if (!CheckContentName(name, "persistent bundle")) return std::nullopt;
  return Vantor::Utils::ConfinedPath(CUtils::realPersistentDataPath(), name);
}

// Asked for every bundle opened. Most have no persistent copy, and a missing file needs no
// confinement walk: one stat answers.
bool PersistentFileExists(const std::string& name) {
  if (!CheckContentName(name, "persistent bundle")) return false;
  struct stat info {};
  if (::stat(CUtils::PathCombine(CUtils::realPersistentDataPath(), name).c_str(), &info) != 0) return false;
  // Only a path that exists pays for the confinement walk, and it must pass before the answer can
  // be true. A folder of that name does not count as a bundle.
  auto path = PersistentFile(name);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

}  // namespace

const std::vector<std::string>& ManifestManager::ActiveVariants() { return Active(); }
void ManifestManager::SetActiveVariants(std::vector<std::string> variants) { Active() = std::move(variants); }

// Opens the bundle at path and returns the first data asset that is a FileManifest. A missing file
// gives null silently, a bundle that cannot be opened is logged, and a bundle without an index is
// logged only when logMissingAsset is set.
std::shared_ptr<FileManifest> ManifestManager::ReadFileManifest(const std::string& path, bool logMissingAsset) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return nullptr;
  engine::Bundle* bundle = nullptr;
  try {
    bundle = engine::Bundle::OpenFile(path);
  } catch (const engine::ContentError& e) {
    engine::Log::Error(e.what());
    return nullptr;
  }
  std::shared_ptr<FileManifest> found;
  for (engine::Asset* asset : bundle->LoadAllAssets(engine::AssetType::DataAsset)) {
    if (auto* data = dynamic_cast<engine::DataAsset*>(asset)) {
      if ((found = data->As<FileManifest>())) break;
    }
  }
  // Reached whether or not an index was found, so the bundle does not stay open after the search.
  bundle->Unload(false);
  if (!found && logMissingAsset) engine::Log::Error("there is no fileManifest in StreamingAssetsPath " + path);
  return found;
}

void ManifestManager::LoadFileManifest(const Action& onComplete) {
  std::string path = CUtils::GetAndroidABLoadPath(CUtils::PathCombine(CUtils::realStreamingAssetsPath(), IndexFileName()));
  // A failed read keeps the index already in place. onComplete runs either way, before this call
  // returns, so it is no proof of success.
  if (auto loaded = ReadFileManifest(path, true)) fileManifest = std::move(loaded);
  if (onComplete) onComplete();
}

// Call it after LoadFileManifest, because the merge needs a loaded fileManifest to append to.
// Having no downloaded index is a normal case: nothing is logged, updateFileManifest stays as it
// was, and onComplete still runs.
void ManifestManager::LoadUpdateFileManifest(const Action& onComplete) {
  std::string path = CUtils::PathCombine(CUtils::realPersistentDataPath(), IndexFileName());
  std::error_code ec;
  if (fs::exists(path, ec)) {
    updateFileManifest = ReadFileManifest(path, false);
    if (fileManifest && updateFileManifest) {
      fileManifest->AppendFileManifest(*updateFileManifest);
    } else {
      engine::Log::Error(" updateFile Manifest asset is null url:" + path);
    }
  }
  if (onComplete) onComplete();
}

std::shared_ptr<ABInfo> ManifestManager::GetABInfo(const std::string& abName) {
  return fileManifest ? fileManifest->GetABInfo(abName) : nullptr;
}

bool ManifestManager::CheckIsInFileManifest(const std::string& abName) { return GetABInfo(abName) != nullptr; }

// Returns the full name stored in the index, or the given name when the base has no variants, so
// callers can use the result without a check.
std::string ManifestManager::RemapVariantName(const std::string& assetBundleName) {
  const std::string* chosen = ChosenVariantName(assetBundleName);
  return chosen ? *chosen : assetBundleName;
}

// Avoids a string copy by pointing at the index's own name; null means there is no variant. The
// pointer must not outlive a change of fileManifest.
const std::string* ManifestManager::ChosenVariantName(const std::string& assetBundleName) {
  const auto* v = ChooseVariant(assetBundleName);
  return v ? &v->fullName : nullptr;
}

// Looks the variant up under the converted file name but appends it to the name as given: if hd is
// chosen for ui/main, the result is ui/main.hd. RemapVariantName returns the index's stored name
// instead.
std::string ManifestManager::GetVariantName(const std::string& assetBundleName) {
  const auto* v = ChooseVariant(CUtils::GetRightFileName(assetBundleName));
  return v ? assetBundleName + "." + v->variants : assetBundleName;
}

// Reads the file only while the state is None and stores the verdict in the entry, so later calls
// cost no disk access. A file replaced after that is not checked again until the state is set back
// to None.
bool ManifestManager::CheckPersistentCrc(ABInfo& abInfo) {
  if (abInfo.state == ABInfoState::None) {
    std::uint32_t length = 0;
    auto path = PersistentFile(abInfo.abName);
    std::uint32_t crc = path ? Update::CrcCheck::GetLocalFileCrc(*path, length) : 0;
    // The path test matters for an entry whose crc32 is 0: a refused name also yields crc 0 and
    // would otherwise count as a match.
    abInfo.state = path && crc == abInfo.crc32 ? ABInfoState::Success : ABInfoState::Fail;
  }
  return abInfo.state == ABInfoState::Success;
}

// Decides whether the persistent copy may serve this request. Bundles named by the downloaded
// index, and those with a priority above 0, must match their CRC; for the rest it is enough that
// the file exists. Plain http addresses pass unchecked.
bool ManifestManager::CheckReqCrc(CRequest& req) {
  if (req.url().starts_with("http://")) return true;
  const std::string& key = req.key();
  if (updateFileManifest && updateFileManifest->GetABInfo(key)) {
    // The CRC is taken from the merged entry, which is also where the verdict is remembered. If
    // the merged index lacks the key, the request is refused.
    auto merged = fileManifest ? fileManifest->GetABInfo(key) : nullptr;
    return merged && CheckPersistentCrc(*merged);
  }
  if (auto info = GetABInfo(key); info && info->priority > 0) return CheckPersistentCrc(*info);
  return PersistentFileExists(key);
}

// True only when the bundle and all its dependencies are done; without a split extension folder
// the answer is always true. Asking has a side effect: whatever is not done goes to queueDownload
// with user priority, so a caller can repeat the question until it turns true.
bool ManifestManager::CheckABIsDone(const std::string& abName) {
  if (!VantorSetting::spliteExtensionFolder) return true;
  if (!fileManifest) return false;
  std::string name = RemapVariantName(abName);
  // Runs before the bundle's own check so that dependencies are queued ahead of the bundle that
  // needs them. It also runs when the bundle itself is done, since a dependency may still be
  // outstanding.
  bool depsDone = CheckAllDependenciesABIsDone(name);
  if (fileManifest->CheckABIsDone(name)) return depsDone;
  if (queueDownload) {
    if (auto info = fileManifest->GetABInfo(name)) queueDownload(info, Update::FileManifestOptions::UserPriority);
  }
  return false;
}

bool ManifestManager::CheckAllDependenciesABIsDone(const std::string& abName) {
  if (!fileManifest) return false;
  bool done = true;
  // GetAllDependencies visits each bundle once and orders dependencies before their users.
  for (const auto& dep : fileManifest->GetAllDependencies(abName)) {
    if (fileManifest->CheckABIsDone(dep)) continue;
    // The walk goes on after the first bundle that is not done, so one call queues all the
    // outstanding dependencies.
    done = false;
    if (queueDownload) {
      if (auto info = fileManifest->GetABInfo(dep)) queueDownload(info, Update::FileManifestOptions::UserPriority);
    }
  }
  return done;
}

// Takes v, f or b. The name joins prefix, app version and index CRC: f with version 1.2 and CRC 77
// gives f_1.2_77. The path is built on first use and kept until Reset, so load the index before
// asking; a later change of index does not alter a path already built.
std::string ManifestManager::MarkerPath(char prefix) {
  Markers& m = CachedMarkers();
  std::string& slot = prefix == 'v' ? m.v : prefix == 'f' ? m.f : m.b;
  if (slot.empty()) {
    std::string name = std::string(1, prefix) + "_" + AppVersion() + "_" + std::to_string(IndexCrc());
    std::string folder = prefix == 'v' ? CUtils::uncompressStreamingAssetsPath() : CUtils::realPersistentDataPath();
    slot = CUtils::PathCombine(folder, name);
  }
  return slot;
}

// Due until the marker for this app version and index CRC exists. A new version or index changes
// the marker's name, which makes the step due again. An error while looking counts as no marker.
bool ManifestManager::CheckNeedUncompressStreamingAssets() {
  std::error_code ec;
  return VantorSetting::compressStreamingAssets && !fs::exists(MarkerPath('v'), ec);
}

void ManifestManager::CompleteUncompressStreamingAssets() { CreateEmptyFile(MarkerPath('v')); }

// Needs a loaded index that asks for a first load; without one the answer is false, not pending.
bool ManifestManager::CheckFirstLoad() {
  std::error_code ec;
  return fileManifest && fileManifest->hasFirstLoad && !fs::exists(MarkerPath('f'), ec);
}

void ManifestManager::FinishFirstLoad() { CreateEmptyFile(MarkerPath('f')); }

bool ManifestManager::CheckNeedBackgroundLoad() {
  std::error_code ec;
  return VantorSetting::spliteExtensionFolder && !fs::exists(MarkerPath('b'), ec);
}

void ManifestManager::FinishBackgroundLoad() { CreateEmptyFile(MarkerPath('b')); }

namespace {
// Built afresh on each call, because every extension folder has a marker of its own. A refused
// folder name gives nullopt, so CheckNeedExtensionsFolder answers false and FinishExtensionsFolder
// writes nothing.
std::optional<std::string> ExtensionMarker(const std::string& folder) {
  if (!CheckContentName(folder, "extension folder")) return std::nullopt;
  return CUtils::PathCombine(CUtils::PathCombine(CUtils::realPersistentDataPath(), folder),
                             "f_" + AppVersion() + "_" + std::to_string(IndexCrc()));
}
}  // namespace

bool ManifestManager::CheckNeedExtensionsFolder(const std::string& folder) {
  std::error_code ec;
  auto marker = ExtensionMarker(folder);
  return VantorSetting::spliteExtensionFolder && marker && !fs::exists(*marker, ec);
}

void ManifestManager::FinishExtensionsFolder(const std::string& folder) {
  if (auto marker = ExtensionMarker(folder)) CreateEmptyFile(*marker);
}

namespace {
// A plain host for the loader's routines until the loader component itself lives on the object.
class LoaderRoutineHost final : public engine::Component {
 public:
  // Not registered: it names itself.
  const char* TypeName() const override { return "Vantor.Loader.LoaderRoutineHost"; }
};

// On the loader's object when there is one, else on an object of that name of its own.
engine::Component* DefaultHost() {
  static engine::PersistentService<LoaderRoutineHost> service("AssetBundleLoader", {.shareNamedObject = true});
  return service.Get();
}
}  // namespace

// Clears only when the downloaded index belongs to an older app than the built-in one, for example
// 3 against 5; equal versions clear nothing. In that case the work is spread over frames and
// onComplete comes later, otherwise it runs before this call returns.
void ManifestManager::CheckClearCacheFiles(ProgressAction onProgress, Action onComplete, engine::Component* host) {
  if (updateFileManifest && fileManifest && updateFileManifest->appNumVersion < fileManifest->appNumVersion) {
    (host ? host : DefaultHost())->StartRoutine(StartClearOldFiles(std::move(onProgress), std::move(onComplete)));
    return;
  }
  if (onComplete) onComplete();
}

// The callbacks are taken by value because the routine outlives the call that started it;
// references could dangle after the first co_await.
engine::Routine ManifestManager::StartClearOldFiles(ProgressAction onProgress, Action onComplete) {
  LoadingEventArg progress;
  // A local copy of the list holds every entry alive across frames, even if updateFileManifest is
  // replaced or Reset meanwhile.
  std::vector<std::shared_ptr<ABInfo>> entries = updateFileManifest ? updateFileManifest->allAbInfo()
                                                                    : std::vector<std::shared_ptr<ABInfo>>{};
  progress.SetTotal(static_cast<std::int64_t>(entries.size()));
  progress.SetCurrent(0);
  for (const auto& ab : entries) {
    progress.SetCurrent(progress.current() + 1);
    auto builtIn = fileManifest ? fileManifest->GetABInfo(ab->abName) : nullptr;
    // An entry whose CRC equals the one in fileManifest keeps its file. It counts towards the
    // progress but takes no frame and sends no report.
    if (builtIn && builtIn->crc32 == ab->crc32) continue;
    if (auto path = PersistentFile(ab->abName)) {
      std::error_code ec;
      // A file that is already gone is no error, and one that cannot be removed does not stop the
      // walk.
      fs::remove(*path, ec);
    }
    // The total cannot be 0 here, since the loop body needs at least one entry. With 4 entries,
    // the second gives 0.5.
    progress.progress = static_cast<float>(progress.current()) / static_cast<float>(progress.total());
    if (onProgress) onProgress(progress);
    co_await engine::NextFrame{};
  }
  if (onProgress) onProgress(progress);
  if (onComplete) onComplete();
}

// Dropping the cached marker paths lets the next index produce its own names. queueDownload is
// left installed.
void ManifestManager::Reset() {
  fileManifest.reset();
  updateFileManifest.reset();
  bundlesWithVariant.clear();
  Active().clear();
  CachedMarkers() = {};
}

void RegisterManifestManager() {
  using Update::FileManifest;
  // The two load calls are registered twice, so scripts may leave out the callback; an empty
  // function is passed on and skipped.
  engine::ClassBuilder<ManifestManager>("Vantor.Loader.ManifestManager")
      .StaticProperty("fileManifest", [] { return ManifestManager::fileManifest; },
                      [](std::shared_ptr<FileManifest> m) { ManifestManager::fileManifest = std::move(m); })
      .StaticProperty("updateFileManifest", [] { return ManifestManager::updateFileManifest; },
                      [](std::shared_ptr<FileManifest> m) { ManifestManager::updateFileManifest = std::move(m); })
      .StaticField("bundlesWithVariant", &ManifestManager::bundlesWithVariant)
      .StaticProperty("ActiveVariants", [] { return ManifestManager::ActiveVariants(); },
                      [](std::vector<std::string> v) { ManifestManager::SetActiveVariants(std::move(v)); })
      .Static("LoadFileManifest", [] { ManifestManager::LoadFileManifest({}); })
      .Static("LoadFileManifest", [](std::function<void()> onComplete) { ManifestManager::LoadFileManifest(onComplete); })
      .Static("LoadUpdateFileManifest", [] { ManifestManager::LoadUpdateFileManifest({}); })
      .Static("LoadUpdateFileManifest",
              [](std::function<void()> onComplete) { ManifestManager::LoadUpdateFileManifest(onComplete); })
      // Scripts that fetch a newer index read it from where they saved it, before it is installed.
      .Static("ReadFileManifest", [](const std::string& path) { return ManifestManager::ReadFileManifest(path, true); })
      .Static("CheckClearCacheFiles", [](ScriptProgress onProgress, std::function<void()> onComplete) {
        // Wraps the script's progress callback in the type that CheckClearCacheFiles expects. No
        // host is passed, so the routine runs on DefaultHost.
        ManifestManager::CheckClearCacheFiles(ProgressFromScript(std::move(onProgress)), std::move(onComplete));
      })
      .Static("CheckIsInFileManifest", [](const std::string& n) { return ManifestManager::CheckIsInFileManifest(n); })
      .Static("GetVariantName", [](const std::string& n) { return ManifestManager::GetVariantName(n); })
      .Static("CheckABIsDone", [](const std::string& n) { return ManifestManager::CheckABIsDone(n); })
      .Static("CheckNeedUncompressStreamingAssets", []() { return ManifestManager::CheckNeedUncompressStreamingAssets(); })
      .Static("CompleteUncompressStreamingAssets", []() { ManifestManager::CompleteUncompressStreamingAssets(); })
      .Static("CheckFirstLoad", []() { return ManifestManager::CheckFirstLoad(); })
      .Static("FinishFirstLoad", []() { ManifestManager::FinishFirstLoad(); })
      .Static("CheckNeedBackgroundLoad", []() { return ManifestManager::CheckNeedBackgroundLoad(); })
      .Static("FinishBackgroundLoad", []() { ManifestManager::FinishBackgroundLoad(); })
      .Static("CheckNeedExtensionsFolder", [](const std::string& f) { return ManifestManager::CheckNeedExtensionsFolder(f); })
      .Static("FinishExtensionsFolder", [](const std::string& f) { ManifestManager::FinishExtensionsFolder(f); });
}

}  // namespace Vantor::Loader
