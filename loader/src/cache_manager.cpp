/*
 * Keeps the table from bundle name hash to its pooled CacheData and decides when an entry is
 * created, filled, reported as usable and given back. A finished load, good or failed, is written
 * into the entry for the request's hash, and dependents poll those entries through
 * CheckDependenciesComplete. Unloading has two strengths: the UnloadCacheFalse family drops only
 * the bundle and keeps the entry, while Unload and ClearAll take the entry out of the table and
 * release it to the pool. Reference counts live in the entries but are changed by CountMananger,
 * whose fall to 0 schedules the delayed Unload.
 */
#include "loader/cache_manager.h"

#include <vector>

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/collections/flat_map.h"
#include "loader/c_request.h"
#include "loader/count_manager.h"
#include "loader/manifest_manager.h"
#include "foundation/scripting/string_hash.h"

namespace Vantor::Loader {
namespace {
// Used by the name overloads of ClearDelay, UnloadCacheFalse and UnloadDependenciesCacheFalse,
// which therefore act on the entry of the remapped variant. GetCache, Contains and Unload hash
// their key as given.
std::int32_t MappedHash(const std::string& name) { return Utils::StringToHash(ManifestManager::RemapVariantName(name)); }
}  // namespace

const LoadType CacheManager::Typeof_String{"String", LoadType::Kind::String, engine::AssetType::Text};
const LoadType CacheManager::Typeof_Bytes{"Bytes", LoadType::Kind::Bytes, engine::AssetType::Bytes};
const LoadType CacheManager::Typeof_AssetBundle{"AssetBundle", LoadType::Kind::AssetBundle, engine::AssetType::Any};
const LoadType CacheManager::Typeof_ABScene{"AssetBundleScene", LoadType::Kind::Scene, engine::AssetType::Scene};
const LoadType CacheManager::Typeof_ABAllAssets{"AllAssets", LoadType::Kind::AllAssets, engine::AssetType::Any};
const LoadType& CacheManager::Typeof_AudioClip() { return LoadType::ForAsset(engine::AssetType::AudioClip); }
const LoadType& CacheManager::Typeof_Texture2D() { return LoadType::ForAsset(engine::AssetType::Texture); }
const LoadType& CacheManager::Typeof_Object() { return LoadType::ForAsset(engine::AssetType::Any); }

namespace {
// Every open bundle's entry, looked up several times per request.
Vantor::Collections::FlatMap<std::int32_t, CacheData*>& Table() {
  static Vantor::Collections::FlatMap<std::int32_t, CacheData*> table;
  return table;
}
}  // namespace

// The raw lookup: it also returns entries that failed or are not yet loaded, which counting and
// unloading need. Null means no entry.
CacheData* CacheManager::TryGetCache(std::int32_t hash) {
  CacheData* const* found = Table().Find(hash);
  return found ? *found : nullptr;
}

CacheData* CacheManager::GetCache(std::int32_t hash) {
  CacheData* c = TryGetCache(hash);
  return Usable(c) ? c : nullptr;
}

// A failed entry stays in the table, yet GetCache and Contains treat it as absent because of
// isError.
bool CacheManager::Usable(const CacheData* c) { return c && !c->isError && c->canUse(); }

CacheData* CacheManager::GetCache(const std::string& name) { return GetCache(Utils::StringToHash(name)); }
bool CacheManager::Contains(std::int32_t hash) { return GetCache(hash) != nullptr; }
bool CacheManager::Contains(const std::string& key) { return Contains(Utils::StringToHash(key)); }

// The result tells whether the entry can be used, not whether it was created, and it ignores
// isError. A new entry carries only its hash, which is enough for WillAdd to count a bundle before
// it loads.
bool CacheManager::CreateOrGetCache(std::int32_t hash, CacheData*& out) {
  out = TryGetCache(hash);
  if (!out) {
    out = CacheData::Get();
    out->assetHashCode = hash;
    Table().TryPut(hash, out);
  }
  return out->canUse();
}

bool CacheManager::CreateOrGetCache(const std::string& key, CacheData*& out) {
  std::int32_t hash = Utils::StringToHash(key);
  // Must be read before the call below, which inserts the entry. Only a new entry gets its key set
  // here, because SetCacheData with a null bundle would drop the bundle an existing entry holds.
  bool existed = TryGetCache(hash) != nullptr;
  bool usable = CreateOrGetCache(hash, out);
  if (!existed) out->SetCacheData(nullptr, key, hash);
  return usable;
}

bool CacheManager::AddSourceCacheDataFromWWW(engine::Bundle* bundle, CRequest& req) {
  // A load that produced no bundle is a failure, whatever the caller thought.
  if (!bundle) return AddErrorSourceCacheDataFromReq(req);
  CacheData* c;
  // An entry made earlier is reused, so counts already taken on it are kept; SetCacheData does not
  // touch count.
  CreateOrGetCache(req.keyHashCode(), c);
  c->SetCacheData(bundle, req.key(), req.keyHashCode());
  c->dependencies = req.dependencies;
  // Clears the mark of an earlier failed load, so a successful retry makes the entry visible to
  // GetCache again.
  c->isError = false;
  c->isDone = true;
  return true;
}

bool CacheManager::AddErrorSourceCacheDataFromReq(CRequest& req) {
  CacheData* c;
  CreateOrGetCache(req.keyHashCode(), c);
  c->SetCacheData(nullptr, req.key(), req.keyHashCode());
  c->dependencies = req.dependencies;
  c->isError = true;
  // A failure also counts as done; otherwise bundles depending on this one would wait in
  // CheckDependenciesComplete without end. The true returned means the outcome was recorded, and
  // isError carries the failure.
  c->isDone = true;
  return true;
}

// With dependencies {0, 7, 9}, 0 is skipped, 7 passes once done even if it failed, and a missing
// entry for 9 gives false.
bool CacheManager::CheckDependenciesComplete(const CRequest& req) {
  for (std::int32_t hash : req.dependencies) {
    if (hash == 0) continue;
    CacheData* c = TryGetCache(hash);
    if (!c || !c->isDone) return false;
  }
  return true;
}

void CacheManager::ClearDelay(const std::string& name) { ClearDelay(MappedHash(name)); }
void CacheManager::ClearDelay(std::int32_t hash) {
  // Scheduling a hash again restarts its delay, since Add overwrites the due time.
  if (TryGetCache(hash)) ABDelayUnloadManager::Add(hash);
}

bool CacheManager::UnloadCacheFalse(const std::string& name) { return UnloadCacheFalse(MappedHash(name)); }
bool CacheManager::UnloadCacheFalse(std::int32_t hash) {
  CacheData* c = TryGetCache(hash);
  if (!c) return false;
  c->Unload();
  return true;
}

bool CacheManager::UnloadDependenciesCacheFalse(const std::string& name) {
  return UnloadDependenciesCacheFalse(MappedHash(name));
}
// Goes one level deep: dependencies of dependencies keep their bundles. No counts change, and the
// result speaks only for the entry itself.
bool CacheManager::UnloadDependenciesCacheFalse(std::int32_t hash) {
  CacheData* c = TryGetCache(hash);
  if (!c) return false;
  c->Unload();
  for (std::int32_t dep : c->dependencies) {
    if (CacheData* d = dep != 0 ? TryGetCache(dep) : nullptr) d->Unload();
  }
  return true;
}

bool CacheManager::Unload(std::int32_t hash) {
  CacheData* c = TryGetCache(hash);
  // A delayed unload that comes due while the entry is counted again is refused here. Dependencies
  // need no work, as Subtract gave their counts back when this one reached 0.
  if (!c || c->count != 0) return false;
  // Erased before the release, so that no lookup can reach an entry being disposed or already back
  // in the pool.
  Table().Erase(hash);
  CacheData::Release(c);
  return true;
}

bool CacheManager::Unload(const std::string& key) { return Unload(Utils::StringToHash(key)); }

// Unlike Unload, this ignores counts: entries still in use go too, and CacheData pointers held
// elsewhere must not be used afterwards.
void CacheManager::ClearAll() {
  // Emptied first: disposing an entry unloads its bundle, which may reach the cache again.
  std::vector<CacheData*> all;
  all.reserve(Table().size());
  Table().ForEach([&all](std::int32_t, CacheData* c) { all.push_back(c); });
  Table().Clear();
  // Given back (the pool's release disposes): the pool owns every entry it made, so an entry kept
  // out of it would be held for the rest of the run, and each ClearAll would add a cache's worth.
  for (CacheData* c : all) CacheData::Release(c);
}

void CacheManager::SetCacheAsset(std::int32_t hash, const std::string& assetKey, std::size_t assetKeyHash,
                                 engine::Variant asset) {
  // Without an entry the asset is dropped silently; none is created for it.
  if (CacheData* c = TryGetCache(hash)) c->SetAsset(assetKey, assetKeyHash, std::move(asset));
}

void RegisterCacheManager() {
  // The lambdas choose between the string and hash overloads, which share one script name. The
  // Typeof properties hand out the address of the shared LoadType, not a copy.
  engine::ClassBuilder<CacheManager>("Vantor.Loader.CacheManager")
      .StaticProperty("Typeof_String", [] { return &CacheManager::Typeof_String; })
      .StaticProperty("Typeof_Bytes", [] { return &CacheManager::Typeof_Bytes; })
      .StaticProperty("Typeof_AssetBundle", [] { return &CacheManager::Typeof_AssetBundle; })
      .StaticProperty("Typeof_ABScene", [] { return &CacheManager::Typeof_ABScene; })
      .StaticProperty("Typeof_ABAllAssets", [] { return &CacheManager::Typeof_ABAllAssets; })
      .StaticProperty("Typeof_AudioClip", [] { return &CacheManager::Typeof_AudioClip(); })
      .StaticProperty("Typeof_Texture2D", [] { return &CacheManager::Typeof_Texture2D(); })
      .StaticProperty("Typeof_Object", [] { return &CacheManager::Typeof_Object(); })
      .Static("ClearDelay", [](const std::string& name) { CacheManager::ClearDelay(name); })
      .Static("ClearDelay", [](std::int32_t hash) { CacheManager::ClearDelay(hash); })
      .Static("UnloadCacheFalse", [](const std::string& name) { return CacheManager::UnloadCacheFalse(name); })
      .Static("UnloadCacheFalse", [](std::int32_t hash) { return CacheManager::UnloadCacheFalse(hash); })
      .Static("UnloadDependenciesCacheFalse", [](const std::string& n) { return CacheManager::UnloadDependenciesCacheFalse(n); })
      .Static("UnloadDependenciesCacheFalse", [](std::int32_t h) { return CacheManager::UnloadDependenciesCacheFalse(h); })
      .Static("Unload", [](const std::string& key) { return CacheManager::Unload(key); })
      .Static("Unload", [](std::int32_t hash) { return CacheManager::Unload(hash); })
      .Static("Contains", [](const std::string& key) { return CacheManager::Contains(key); })
      .Static("Contains", [](std::int32_t hash) { return CacheManager::Contains(hash); })
      .Static("ClearAll", [] { CacheManager::ClearAll(); });
}

}  // namespace Vantor::Loader
