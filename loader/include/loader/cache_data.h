#pragma once
// CacheData: one bundle's entry in the loader's cache, keyed by the bundle's name hash: the open bundle,
// the assets already taken from it (by asset key "bundleKey+assetName"), the hashes of the direct
// dependencies the loader counted for it, and its reference count.
//
// States: created (loading) -> done with a bundle, or done with an error -> possibly unloaded keeping
// its objects (no longer usable; the next request opens the bundle again into the same entry) ->
// removed and disposed. Only canUse entries are served from the cache.
//
// Assets are held as Variants (engine objects through Ref, so a destroyed asset reads as null).
// Storing an empty asset removes the key instead: an empty result is never served as a hit.
//
// Ownership: entries belong to CacheData's pool (process-wide). Thread: main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/core/ref.h"
#include "engine/core/type_variant.h"
#include "engine/core/word_hash.h"
#include "foundation/collections/object_pool.h"
#include "foundation/collections/small_map.h"

namespace Vantor::Loader {

class CacheData {
 public:
  void SetCacheData(engine::Bundle* bundle, const std::string& assetBundleName, std::int32_t bundleNameHashCode);
  void SetAsset(const std::string& name, engine::Variant asset) {
    SetAsset(name, engine::TextHash{}(name), std::move(asset));
  }
  // The same with the name's engine::TextHash given.
  void SetAsset(const std::string& name, std::size_t nameHash, engine::Variant asset);
  // The stored asset, or nil (also when it has been destroyed).
  engine::Variant GetAsset(const std::string& name) const;
  // Null when absent or destroyed.
  const engine::Variant* FindAsset(const std::string& name) const {
    return FindAsset(name, engine::TextHash{}(name));
  }
  const engine::Variant* FindAsset(const std::string& name, std::size_t nameHash) const;
  void Unload();
  void Dispose();

  bool canUse() const { return !isUnloaded && assetBundle.Get() != nullptr; }

  static CacheData* Get();
  static void Release(CacheData* data);
  static Vantor::Utils::ObjectPool<CacheData>& pool();

  std::string assetBundleKey;
  std::int32_t assetHashCode = 0;
  engine::Ref<engine::Bundle> assetBundle;
  std::int32_t count = 0;
  std::vector<std::int32_t> dependencies;
  // The entry is pooled: the slots its assets leave keep their key buffers for its next bundle.
  using AssetMap = Vantor::Collections::SmallMap<std::string, engine::Variant, engine::TextHash>;
  AssetMap assets;
  bool isDone = false;
  bool isError = false;
  bool isUnloaded = false;
};

// Whether a stored asset value still names something (nil and destroyed objects do not).
bool IsLiveValue(const engine::Variant& value);

}  // namespace Vantor::Loader
