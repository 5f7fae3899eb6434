#pragma once
// CacheManager: the loader's bundle cache, keyed by name hash (LuaHelper's StringToHash of the bundle
// key); the string overloads hash the name, and those marked "mapped" first map it through the
// variants (ManifestManager::RemapVariantName). Also the type descriptors requests use as assetType.
//
// Rules:
// - GetCache / Contains see only entries that exist, have no error and canUse; TryGetCache sees any.
// - A load that ends without a bundle is recorded as an error, never as a usable entry, so a later
//   request loads the bundle again into the same entry.
// - Unload removes an entry only at count 0 (disposing it unloads the bundle and its objects).
//
// Thread: main thread only.

#include <cstdint>
#include <string>

#include "loader/cache_data.h"
#include "loader/load_type.h"

namespace Vantor::Loader {

class CRequest;

// The scene marker type of requests that load a scene.
class AssetBundleScene {};

class CacheManager {
 public:
  static const LoadType Typeof_String;
  static const LoadType Typeof_Bytes;
  static const LoadType Typeof_AssetBundle;
  static const LoadType Typeof_ABScene;
  static const LoadType Typeof_ABAllAssets;
  static const LoadType& Typeof_AudioClip();
  static const LoadType& Typeof_Texture2D();
  static const LoadType& Typeof_Object();

  static CacheData* TryGetCache(std::int32_t hash);
  static CacheData* GetCache(std::int32_t hash);
  // GetCache's test on an entry already found (null gives false).
  static bool Usable(const CacheData* c);
  static CacheData* GetCache(const std::string& name);
  static bool Contains(std::int32_t hash);
  static bool Contains(const std::string& key);
  static bool CreateOrGetCache(std::int32_t hash, CacheData*& out);
  static bool CreateOrGetCache(const std::string& key, CacheData*& out);
  // Records a finished load; a null bundle is recorded as a failure.
  static bool AddSourceCacheDataFromWWW(engine::Bundle* bundle, CRequest& req);
  static bool AddErrorSourceCacheDataFromReq(CRequest& req);
  static bool CheckDependenciesComplete(const CRequest& req);
  static void ClearDelay(const std::string& name);  // mapped
  static void ClearDelay(std::int32_t hash);
  static bool UnloadCacheFalse(const std::string& name);  // mapped
  static bool UnloadCacheFalse(std::int32_t hash);
  static bool UnloadDependenciesCacheFalse(const std::string& name);  // mapped
  static bool UnloadDependenciesCacheFalse(std::int32_t hash);
  static bool Unload(std::int32_t hash);
  static bool Unload(const std::string& key);
  static void ClearAll();
  // Stores a loaded asset in its bundle's entry (nothing when the entry is gone), under the asset key and
  // its engine::TextHash (a request carries both).
  static void SetCacheAsset(std::int32_t hash, const std::string& assetKey, std::size_t assetKeyHash,
                            engine::Variant asset);
};

}  // namespace Vantor::Loader
