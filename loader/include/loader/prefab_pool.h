#pragma once
// PrefabPool (Vantor.Pool): object templates under a 32-bit key hash (StringToHash of the key text),
// the instances made from them, a free queue of returned instances per key, and the removal of a
// key with all its pooled instances once nothing uses it, paced per frame and driven by memory.
//
// Keys: Add registers a template (an ObjectTemplate asset) with a cache type 0..8 (larger values are
// stored as 8). GetCache hands out an instance (a free one, else a new one made from the template)
// and cancels a pending removal; StoreCache takes one back. When the last instance of a key of type
// 0..7 comes back, the key is marked removable 0.5 s (unscaled) later; type 8 keys stay until they
// are marked (MarkRemove), cleared (ClearCacheImmediate) or the pool is destroyed.
// Each instance carries its key in its ReferGameObjects.cacheHash (GetCache adds the component when
// the template has none); only instances in a key's in-use set can be stored.
//
// Per frame (LateUpdate): while nothing waits for removal, every gcDeltaTimeConfig seconds the
// reserved memory (VantorProfiler) is compared with threshold1..3 and a collection queues the
// marked keys that qualify (segment 1, 3 or 6); while keys wait, up to removeCount of them (1 to 4,
// by the average frame time) are removed, within 40 ms. A queued key whose mark was cancelled is
// skipped; a key with instances in use is never removed.
// Templates that are loaded assets of a bundle (isAsset) are only forgotten, never destroyed.
//
// The pool never activates or deactivates instances; the caller does. The component lives on the
// scene object "PrefabPool", made on first use of instance() and kept across scene loads; destroying
// it clears every cache and template.
// Thread: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/content/object_template.h"
#include "engine/core/scene_object.h"
#include "foundation/scripting/refer_game_objects.h"

namespace Vantor::Pool {

using Vantor::ReferGameObjects;

class PrefabPool final : public engine::Component {
 public:
  // ---- settings ----
  static float gcDeltaTimeConfig;  // seconds between memory checks
  static float threshold1;         // MB of reserved memory for level 1
  static float threshold2;
  static float threshold3;
  static constexpr std::uint8_t gcSegment1 = 1;
  static constexpr std::uint8_t gcSegment2 = 3;
  static constexpr std::uint8_t gcSegment3 = 6;
  static constexpr std::uint8_t SegmentSize = 8;
  static constexpr float deltaTime30 = 0.033f;
  static constexpr float deltaTime25 = 0.04f;
  static constexpr float deltaTime20 = 0.05f;
  static constexpr float deltaTime15 = 0.067f;
  static int removeCount;

  static engine::SceneObject* instance();

  static bool Add(const std::string& key, engine::ObjectTemplate* prefab, std::uint8_t type, bool isAsset = false);
  static bool Add(std::int32_t key, engine::ObjectTemplate* prefab, std::uint8_t type, bool isAsset = false);
  static engine::ObjectTemplate* Get(const std::string& key);
  static engine::ObjectTemplate* Get(std::int32_t key);
  static bool ContainsKey(const std::string& key);
  static bool ContainsKey(std::int32_t key);
  // An instance of the key's template, or null (logged).
  static engine::SceneObject* GetCache(const std::string& key);
  static engine::SceneObject* GetCache(std::int32_t key);
  // Takes an instance back by its reference holder's cacheHash; false when it is not an instance of
  // a key in use. The object form takes the object's ReferGameObjects (false when it has none).
  static bool StoreCache(ReferGameObjects* refer);
  static bool StoreCache(engine::SceneObject* object);
  // The key an instance belongs to (its ReferGameObjects.cacheHash); 0 when the pool did not make it.
  static std::int32_t CacheHashOf(const engine::SceneObject* object);
  static int MarkRemove(const std::string& key);
  static bool ClearCacheImmediate(const std::string& key);
  static void GCCollect(std::uint8_t segmentIndex);
  static void ClearAllCache();
  static void Clear();
  // The bundle key of the cache entry with that hash, three blanks and the hash; or hash + "(null)".
  static std::string GetStringKey(std::int32_t key);

  // What the pool holds (diagnostics and tests).
  static int InUseCount(std::int32_t key);
  static int FreeCount(std::int32_t key);
  static int QueuedForRemoval();
  static bool IsMarked(std::int32_t key);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;
};

// Returns its object to the pool when the object is disabled, once the component has started.
class AutoStoreCache final : public engine::Component {
 public:
  bool isStart = false;

 protected:
  void Start() override { isStart = true; }
  void OnDisable() override;
};

// A cache type on a template, for scripts to read.
class PrefabCacheType final : public engine::Component {
 public:
  enum class TypeEnum : std::uint8_t { segment0, segment1, segment2, segment3, segment4, segment5, segment6, segment7, segment8 };
  TypeEnum type = TypeEnum::segment0;
};

class VantorProfiler {
 public:
  VantorProfiler() = delete;
  static constexpr float m_KBSize = 1048576.0f;
  // The engine's total reserved memory in MB (the application facts' memory reading).
  static float GetTotalAllocatedMemory();
  static bool IsMemoryWarning();
};

}  // namespace Vantor::Pool
