/*
 * Holds one bundle's cached state and recycles these entries through a shared pool. Pool release
 * runs Dispose, so an entry taken again starts with no bundle, assets, dependencies or count.
 * Assets are checked for life both when stored and when read, since an object can die in between.
 */
#include "loader/cache_data.h"

#include "foundation/scripting/string_hash.h"

namespace Vantor::Loader {

bool IsLiveValue(const engine::Variant& value) {
  switch (value.GetKind()) {
    case engine::Variant::Kind::Nil: return false;
    case engine::Variant::Kind::Object: return value.AsObject().Get() != nullptr;
    case engine::Variant::Kind::Instance: return value.AsInstance().object != nullptr;
    default: return true;
  }
}

Vantor::Utils::ObjectPool<CacheData>& CacheData::pool() {
  static Vantor::Utils::ObjectPool<CacheData> pool({}, [](CacheData& d) { d.Dispose(); });
  return pool;
}

CacheData* CacheData::Get() { return pool().Get(); }
void CacheData::Release(CacheData* data) { pool().Release(data); }

// With hash 0 and an empty name the previous assetHashCode stays. isDone, isError, count and
// dependencies are left to the caller.
void CacheData::SetCacheData(engine::Bundle* bundle, const std::string& assetBundleName, std::int32_t bundleNameHashCode) {
  assetBundle = bundle;
  assetBundleKey = assetBundleName;
  isUnloaded = false;
  if (bundleNameHashCode != 0) {
    assetHashCode = bundleNameHashCode;
  } else if (!assetBundleName.empty()) {
    assetHashCode = Utils::StringToHash(assetBundleName);
  }
}

// Storing a dead value erases the name instead, so a lookup misses.
void CacheData::SetAsset(const std::string& name, std::size_t nameHash, engine::Variant asset) {
  if (!IsLiveValue(asset)) {
    assets.Erase(name, nameHash);
    return;
  }
  assets.Put(name, std::move(asset), nameHash);
}

const engine::Variant* CacheData::FindAsset(const std::string& name, std::size_t nameHash) const {
  const engine::Variant* asset = assets.Find(name, nameHash);
  return asset && IsLiveValue(*asset) ? asset : nullptr;
}

engine::Variant CacheData::GetAsset(const std::string& name) const {
  const engine::Variant* v = FindAsset(name);
  return v ? *v : engine::Variant();
}

// Assets, dependencies and count survive this; Dispose drops them too.
void CacheData::Unload() {
  if (engine::Bundle* b = assetBundle.Get()) b->Unload(false);
  assetBundle.Reset();
  isUnloaded = true;
}

void CacheData::Dispose() {
  if (engine::Bundle* b = assetBundle.Get()) b->Unload(true);
  assets.Clear();
  assetBundle.Reset();
  dependencies.clear();
  isUnloaded = false;
  isDone = false;
  isError = false;
  count = 0;
  assetBundleKey.clear();
  assetHashCode = 0;
}

}  // namespace Vantor::Loader
