// The folder properties of CUtils. Each folder is computed from the engine's application facts on its
// first read and cached for the life of the process (a setter clears a cache; an empty cache counts as
// unset). The caches sit behind one mutex: concurrent readers would otherwise race on the strings. The
// two content folders are also kept per thread, for the readers on every request (see below).
// Without a current World the facts are unknown; the folder is then computed from empty engine folders
// and not cached, so that a read made before the engine is up does not stick.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"
#include "folder_caches.h"
#include "plain_function.h"

namespace Vantor::Utils {

namespace {

struct FolderCaches {
  std::mutex mutex;
  // Raised (under the lock) whenever a cache is cleared; see CurrentContentFolders.
  std::atomic<std::uint64_t> generation{0};
  std::string realPersistentDataPath;
  std::string realStreamingAssetsPath;
  std::string androidFileStreamingAssetsPath;
  std::string uncompressStreamingAssetsPath;
  std::string realUncompressStreamingAssetsPath;
};

FolderCaches& Caches() {
  static FolderCaches caches;
  return caches;
}

std::atomic<bool>& CurrPersistentExistFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}

const engine::AppFacts* Facts() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? &world->Facts() : nullptr;
}

// Facts with empty engine folders, for reads made while no World exists.
const engine::AppFacts& UnknownFacts() {
  static const engine::AppFacts unknown = [] {
    engine::AppFacts facts;
    facts.persistentDataPath.clear();
    facts.appContentPath.clear();
    facts.appDataPath.clear();
    facts.temporaryCachePath.clear();
    return facts;
  }();
  return unknown;
}

// Calls use(text) with the cached text under the lock, computing it with make(facts) when unset. make
// runs under the lock and must not read another folder through the public properties (it gets the
// platform folder passed in).
template <class Make, class Use>
auto WithCached(FolderCaches& caches, std::string FolderCaches::*slot, Make&& make, Use&& use) {
  std::string& cached = caches.*slot;
  if (!cached.empty()) return use(cached);
  const engine::AppFacts* facts = Facts();
  std::string value = make(facts ? *facts : UnknownFacts(), CUtils::platformFloder());
  if (facts != nullptr) cached = value;
  return use(value);
}

std::string CopyOf(const std::string& text) { return text; }

template <class Make>
std::string Cached(std::string FolderCaches::*slot, Make&& make) {
  FolderCaches& caches = Caches();
  std::lock_guard lock(caches.mutex);
  return WithCached(caches, slot, make, CopyOf);
}

std::string MakeRealPersistentDataPath(const engine::AppFacts& facts, const std::string& folder) {
  return CUtils::PathCombine(facts.persistentDataPath, folder);
}

std::string MakeRealStreamingAssetsPath(const engine::AppFacts& facts, const std::string& folder) {
  return CUtils::PathCombine(facts.appContentPath, folder);
}

void ClearCache(std::string FolderCaches::*slot) {
  FolderCaches& caches = Caches();
  std::lock_guard lock(caches.mutex);
  (caches.*slot).clear();
  caches.generation.fetch_add(1, std::memory_order_release);
}

// The two content folders as one thread last read them, and the cache generation they were read at.
struct ContentFolders {
  static constexpr std::uint64_t kUnread = ~std::uint64_t{0};
  std::uint64_t generation = kUnread;
  std::string persistent;
  std::string streaming;
};

// Every request name asks whether it lies in a content folder, so these two folders are read without
// the lock: each thread keeps its own copy, taken again under the lock only once a cache has been
// cleared since (the generation moved), or every time while a folder cannot be cached yet (no World).
const ContentFolders& CurrentContentFolders() {
  thread_local ContentFolders copy;
  FolderCaches& caches = Caches();
  if (copy.generation == caches.generation.load(std::memory_order_acquire)) return copy;
  std::lock_guard lock(caches.mutex);
  copy.persistent = WithCached(caches, &FolderCaches::realPersistentDataPath, MakeRealPersistentDataPath, CopyOf);
  copy.streaming = WithCached(caches, &FolderCaches::realStreamingAssetsPath, MakeRealStreamingAssetsPath, CopyOf);
  const bool cached = !caches.realPersistentDataPath.empty() && !caches.realStreamingAssetsPath.empty();
  copy.generation = cached ? caches.generation.load(std::memory_order_relaxed) : ContentFolders::kUnread;
  return copy;
}

}  // namespace

bool CUtils::currPersistentExist() noexcept { return CurrPersistentExistFlag().load(std::memory_order_relaxed); }

void CUtils::SetCurrPersistentExist(bool value) noexcept {
  CurrPersistentExistFlag().store(value, std::memory_order_relaxed);
}

// A constant of the build (the platform name is), so it is made once; every request name asks for it.
const std::string& CUtils::platformFloder() {
  static const std::string folder = Cryptograph::CryptographHelper::Md5String(CUtils::platform);
  return folder;
}

std::string CUtils::realPersistentDataPath() { return CurrentContentFolders().persistent; }

std::string CUtils::realStreamingAssetsPath() { return CurrentContentFolders().streaming; }

bool CUtils::StartsWithRealContentFolder(std::string_view path) {
  const ContentFolders& folders = CurrentContentFolders();
  auto startsWith = [path](const std::string& folder) { return !folder.empty() && path.starts_with(folder); };
  return startsWith(folders.persistent) || startsWith(folders.streaming);
}

std::string CUtils::androidFileStreamingAssetsPath() {
  return Cached(&FolderCaches::androidFileStreamingAssetsPath,
                [](const engine::AppFacts& facts, const std::string& folder) {
                  return PathCombine(facts.appDataPath + "!assets", folder);
                });
}

std::string CUtils::uncompressStreamingAssetsPath() {
  return Cached(&FolderCaches::uncompressStreamingAssetsPath, [](const engine::AppFacts& facts, const std::string&) {
    return PathCombine(facts.persistentDataPath, "local");
  });
}

std::string CUtils::realUncompressStreamingAssetsPath() {
  return Cached(&FolderCaches::realUncompressStreamingAssetsPath,
                [](const engine::AppFacts& facts, const std::string& folder) {
                  return PathCombine(PathCombine(facts.persistentDataPath, "local"), folder);
                });
}

void CUtils::SetRealPersistentDataPath(std::string_view) { ClearCache(&FolderCaches::realPersistentDataPath); }

void CUtils::SetRealStreamingAssetsPath(std::string_view) { ClearCache(&FolderCaches::realStreamingAssetsPath); }

void detail::ForgetFolders() {
  FolderCaches& caches = Caches();
  std::lock_guard lock(caches.mutex);
  for (std::string FolderCaches::*slot :
       {&FolderCaches::realPersistentDataPath, &FolderCaches::realStreamingAssetsPath,
        &FolderCaches::androidFileStreamingAssetsPath, &FolderCaches::uncompressStreamingAssetsPath,
        &FolderCaches::realUncompressStreamingAssetsPath})
    (caches.*slot).clear();
  caches.generation.fetch_add(1, std::memory_order_release);
  CurrPersistentExistFlag().store(false, std::memory_order_relaxed);
}

std::string CUtils::bundleIdentifier() {
  const engine::AppFacts* facts = Facts();
  return facts ? facts->appIdentifier : std::string();
}

std::string CUtils::GetFileFullPath(std::string_view absolutePath) {
  const engine::AppFacts* facts = Facts();
  std::string path = facts ? facts->persistentDataPath : std::string();
  path.push_back('/');
  path.append(absolutePath);
  std::error_code error;
  const bool persistent = std::filesystem::is_regular_file(std::filesystem::path(path), error);
  SetCurrPersistentExist(persistent);
  if (!persistent) {
    path = facts ? facts->appContentPath : std::string();
    path.push_back('/');
    path.append(absolutePath);
  }
  if (path.find("://") == std::string::npos) path.insert(0, "file://");
  return path;
}

std::string CUtils::GetAssetFullPath(std::string_view assetPath) {
  return GetFileFullPath(GetAssetPath(GetRightFileName(assetPath)));
}

std::string CUtils::GetAssetOriginalFullPath(std::string_view assetPath) {
  return GetFileFullPath(GetAssetPath(assetPath));
}

void RegisterCUtils() {
  using Vantor::detail::Fun;
  using Vantor::detail::NilAsEmpty;
  engine::ClassBuilder<CUtils>("Vantor.Utils.CUtils")
      .Constant("isRelease", CUtils::isRelease)
      .Constant("printLog", CUtils::printLog)
      .Constant("platform", std::string(CUtils::platform))
      .StaticProperty("currPersistentExist", Fun<&CUtils::currPersistentExist>(), Fun<&CUtils::SetCurrPersistentExist>())
      .StaticProperty("platformFloder", Fun<&CUtils::platformFloder>())
      .StaticProperty("realPersistentDataPath", Fun<&CUtils::realPersistentDataPath>(), Fun<&CUtils::SetRealPersistentDataPath>())
      .StaticProperty("realStreamingAssetsPath", Fun<&CUtils::realStreamingAssetsPath>(), Fun<&CUtils::SetRealStreamingAssetsPath>())
      .StaticProperty("androidFileStreamingAssetsPath", Fun<&CUtils::androidFileStreamingAssetsPath>())
      .StaticProperty("uncompressStreamingAssetsPath", Fun<&CUtils::uncompressStreamingAssetsPath>())
      .StaticProperty("realUncompressStreamingAssetsPath", Fun<&CUtils::realUncompressStreamingAssetsPath>())
      .StaticProperty("bundleIdentifier", Fun<&CUtils::bundleIdentifier>())
      .Static("GetRealPersistentDataPath", Fun<&CUtils::GetRealPersistentDataPath>())
      .Static("GetRealStreamingAssetsPath", Fun<&CUtils::GetRealStreamingAssetsPath>())
      .Static("GetPlatformFolderForAssetBundles", Fun<&CUtils::GetPlatformFolderForAssetBundles>())
      .Static("PathCombine", Fun<&CUtils::PathCombine>())
      .Static("GetRightFileName", NilAsEmpty<&CUtils::GetRightFileName>())
      .Static("GetAssetName", NilAsEmpty<&CUtils::GetAssetName>())
      .Static("GetSuffix", NilAsEmpty<&CUtils::GetSuffix>())
      .Static("GetBaseName", NilAsEmpty<&CUtils::GetBaseName>())
      .Static("GetAssetBundleName", NilAsEmpty<&CUtils::GetAssetBundleName>())
      .Static("InsertAssetBundleName", Fun<&CUtils::InsertAssetBundleName>())
      .Static("GetAssetPath", NilAsEmpty<&CUtils::GetAssetPath>())
      .Static("CheckWWWUrl", Fun<&CUtils::CheckWWWUrl>())
      .Static("GetAndroidABLoadPath", Fun<&CUtils::GetAndroidABLoadPath>())
      .Static("GetUDKey", Fun<&CUtils::GetUDKey>())
      .Static("DebugCastTime", Fun<&CUtils::DebugCastTime>());
}

}  // namespace Vantor::Utils
