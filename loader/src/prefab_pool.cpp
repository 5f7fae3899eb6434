// The pool's tables are keyed by the key hash. Removal marks keep the order in which keys were
// marked (a collection walks them in that order); the removal queue holds each key once.
// Instances are held by Ref, so one destroyed elsewhere simply drops out of the free queue.

#include "loader/prefab_pool.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/asset_store.h"
#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "loader/cache_manager.h"
#include "foundation/scripting/refer_game_objects.h"
#include "foundation/scripting/string_hash.h"

namespace Vantor::Pool {

// Shortest time between two memory checks in LateUpdate, on the clock that Now reads.
float PrefabPool::gcDeltaTimeConfig = 10.0f;
// The three thresholds are compared with GetTotalAllocatedMemory. LateUpdate tests them from the
// highest down, so they must stay in ascending order for each segment to be reachable.
float PrefabPool::threshold1 = 75.0f;
float PrefabPool::threshold2 = 100.0f;
float PrefabPool::threshold3 = 125.0f;
// Holds the limit of the latest removal pass; LateUpdate works it out again before the next one,
// so a value set from outside doesn't last.
int PrefabPool::removeCount = 1;

namespace {

using Vantor::Utils::StringToHash;
using Key = std::int32_t;

// Added to the current time when a key is marked, which gives a key that was just returned a
// chance to be used again before a timed collection takes it.
constexpr double kMarkDelaySeconds = 0.5;
// Read after each removed key, so one slow key can exceed it.
constexpr double kRemovalBudgetSeconds = 0.04;

// Marks in the order they were made; re-marking a key keeps its place.
class MarkMap {
 public:
  // Room for 512 marks up front, so the index doesn't rehash below that number.
  MarkMap() { index_.reserve(512); }
  void Set(Key key, double time) {
    if (auto it = index_.find(key); it != index_.end()) {
      // Only the due time moves; the entry stays where it is in the list.
      it->second->second = time;
      return;
    }
    order_.emplace_back(key, time);
    index_.emplace(key, std::prev(order_.end()));
  }
  bool Contains(Key key) const { return index_.contains(key); }
  void Remove(Key key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    // The list entry goes first, because the iterator needed to reach it is stored in the index
    // entry.
    order_.erase(it->second);
    index_.erase(it);
  }
  void Clear() {
    order_.clear();
    index_.clear();
  }
  const std::list<std::pair<Key, double>>& Items() const { return order_; }

 private:
  std::list<std::pair<Key, double>> order_;
  // Points into order_. A std::list keeps its iterators valid while other entries come and go,
  // which is what lets Remove work without a search. Both containers must change together.
  std::unordered_map<Key, std::list<std::pair<Key, double>>::iterator> index_;
};

// All the pool's tables. Add makes an entry for the key in the template, free, in-use and type
// tables, and ClearKey takes them out again. An entry that exists but is empty still means that
// the key is registered, which is why lookups tell a missing entry from an empty one.
struct PoolState {
  std::unordered_map<Key, engine::Ref<engine::ObjectTemplate>> originalPrefabs;
  // Instances waiting for reuse: returned at the back, lent from the front.
  std::unordered_map<Key, std::deque<engine::Ref<engine::SceneObject>>> prefabFreeQueue;
  // Instances currently lent out, by instance ID. ClearKey refuses to drop a key while this holds
  // anything for it.
  std::unordered_map<Key, std::unordered_map<engine::InstanceId, engine::Ref<engine::SceneObject>>> prefabRefCaches;
  std::unordered_map<Key, std::uint8_t> prefabsType;
  MarkMap removeMark;
  std::deque<Key> willGcList;
  // The same keys as willGcList, for a quick duplicate test. Whoever pushes, pops or clears one
  // must do the same to the other.
  std::unordered_set<Key> queued;
  std::unordered_set<engine::InstanceId> assetsFlag;  // templates that are loaded assets
  double lastGcTime = 0;
  double gcDeltaTime = 0;
};

PoolState& State() {
  static PoolState state;
  return state;
}

// Unscaled, so slowing or pausing game time doesn't hold up removals. Without a world it is 0.
double Now() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->GetTime().UnscaledTime() : 0.0;
}

// Its removal pace counts from the moment it is made.
engine::PersistentService<PrefabPool>& PoolService() {
  static engine::PersistentService<PrefabPool> service("PrefabPool",
                                                       {.onMade = [](PrefabPool&) { State().lastGcTime = Now(); }});
  return service;
}

std::int64_t FrameNumber() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->GetTime().FrameCount() : 0;
}

void DestroyInstance(const engine::Ref<engine::SceneObject>& ref) {
  // An instance destroyed elsewhere resolves to null and is skipped.
  if (engine::SceneObject* obj = ref.Get()) engine::World::Current().Destroy(obj);
}

// A key marked at 20.0 is due at 20.5.
void Mark(Key key) { State().removeMark.Set(key, Now() + kMarkDelaySeconds); }

// Forgets a key completely: template, free instances, type and mark. It does nothing when the key
// is unknown or still has instances in use, so callers that must clear a key in use have to empty
// its in-use table first, as ClearCacheImmediate does.
void ClearKey(Key key) {
  PoolState& s = State();
  auto inUse = s.prefabRefCaches.find(key);
  if (inUse == s.prefabRefCaches.end() || !inUse->second.empty()) return;
  if (auto tpl = s.originalPrefabs.find(key); tpl != s.originalPrefabs.end()) {
    if (engine::ObjectTemplate* prefab = tpl->second.Get()) {
      // erase returns 1 for a template that was added as a loaded asset: the flag goes and the
      // template itself is left alone. A return of 0 means that it is no such asset, and it is
      // destroyed here.
      if (s.assetsFlag.erase(prefab->GetInstanceID()) == 0) engine::AssetStore::Instance().Destroy(prefab);
    }
    s.originalPrefabs.erase(tpl);
  }
  // The queue is moved out and the tables are cleaned before any instance is destroyed. Whatever a
  // destruction sets off then finds the key gone and can't change the queue being walked.
  std::deque<engine::Ref<engine::SceneObject>> free;
  if (auto q = s.prefabFreeQueue.find(key); q != s.prefabFreeQueue.end()) free = std::move(q->second);
  s.prefabFreeQueue.erase(key);
  s.prefabRefCaches.erase(inUse);
  s.prefabsType.erase(key);
  s.removeMark.Remove(key);
  for (const auto& ref : free) DestroyInstance(ref);
}

// Moves marked keys to the removal queue; the destroying is left to DisposeRefer. With compareTime
// false each mark qualifies. With it true, a key qualifies at once when its type is above
// segmentIndex, and otherwise when its time has come: for segment 3, type 5 goes now and type 2
// waits until it is due.
void AutoGC(std::uint8_t segmentIndex, bool compareTime) {
  PoolState& s = State();
  const double now = Now();
  for (const auto& [key, time] : s.removeMark.Items()) {
    auto type = s.prefabsType.find(key);
    const std::uint8_t cacheType = type == s.prefabsType.end() ? 0 : type->second;
    const bool qualifies = !compareTime || segmentIndex < cacheType || now >= time;
    // The insert runs only for a qualifying key and reports whether it was new, so a second
    // collection doesn't queue the key twice. The mark stays, because DisposeRefer checks it
    // again.
    if (qualifies && s.queued.insert(key).second) s.willGcList.push_back(key);
  }
}

// Removals per frame from the average frame time: faster frames leave room for more.
int RemoveCountForFrameTime() {
  engine::World* world = engine::World::CurrentOrNull();
  // With no frames counted there is nothing to divide by, so the slowest pace is used.
  if (!world || world->GetTime().FrameCount() <= 0) return 1;
  // Total time over total frames, not a recent average: a short stall in a long session hardly
  // changes the pace.
  const double average = world->GetTime().Time() / static_cast<double>(world->GetTime().FrameCount());
  // The limits must be tested from the shortest frame time up, since a fast frame satisfies all
  // three.
  if (average <= PrefabPool::deltaTime30) return 4;
  if (average <= PrefabPool::deltaTime25) return 3;
  if (average <= PrefabPool::deltaTime20) return 2;
  return 1;
}

// Takes keys from the front of the removal queue until the count or the time budget is reached.
// What is left stays queued for the next frame.
void DisposeRefer(int count) {
  PoolState& s = State();
  if (s.willGcList.empty()) return;
  // At least one key per call, at most the queue; the budget is checked after each key.
  count = std::clamp(count, 1, static_cast<int>(s.willGcList.size()));
  const auto start = std::chrono::steady_clock::now();
  for (int done = 0; done < count && !s.willGcList.empty(); ++done) {
    const Key key = s.willGcList.front();
    s.willGcList.pop_front();
    s.queued.erase(key);
    // GetCache removes the mark when a key is used again. A key that lost its mark while queued is
    // therefore dropped from the queue and kept in the pool.
    if (s.removeMark.Contains(key)) {
      ClearKey(key);
      // ClearKey returns early when instances are in use, as can happen after MarkRemove, and then
      // leaves the mark. Dropping it here means that the key needs a new mark before it is
      // considered again.
      s.removeMark.Remove(key);
    }
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kRemovalBudgetSeconds) break;
  }
}

}  // namespace

engine::SceneObject* PrefabPool::instance() {
  return PoolService().Get()->GetSceneObject();
}

bool PrefabPool::Add(const std::string& key, engine::ObjectTemplate* prefab, std::uint8_t type, bool isAsset) {
  return Add(StringToHash(key), prefab, type, isAsset);
}

// Registers a template under a key. It returns false when the key already has a live template, and
// the old one stays. If that template was destroyed elsewhere, its Ref is empty and the key can be
// registered again with fresh tables.
bool PrefabPool::Add(Key key, engine::ObjectTemplate* prefab, std::uint8_t type, bool isAsset) {
  PoolState& s = State();
  // Called for its effect: the component behind it runs LateUpdate, which paces the removals.
  instance();
  if (auto it = s.originalPrefabs.find(key); it != s.originalPrefabs.end() && it->second) return false;
  s.originalPrefabs[key] = engine::Ref<engine::ObjectTemplate>(prefab);
  // Remembered by instance ID, so that ClearKey and Clear drop the template without destroying it.
  if (isAsset && prefab) s.assetsFlag.insert(prefab->GetInstanceID());
  // The index operator creates the entry. GetCache needs both this one and the in-use entry, and
  // reports an error when either is missing.
  s.prefabFreeQueue[key].clear();
  s.prefabRefCaches[key].clear();
  // Types above SegmentSize are stored as SegmentSize.
  s.prefabsType[key] = std::min<std::uint8_t>(type, SegmentSize);
  return true;
}

engine::ObjectTemplate* PrefabPool::Get(const std::string& key) { return Get(StringToHash(key)); }
// Null means either that the key is unknown or that its template has since been destroyed.
engine::ObjectTemplate* PrefabPool::Get(Key key) {
  auto& prefabs = State().originalPrefabs;
  auto it = prefabs.find(key);
  return it == prefabs.end() ? nullptr : it->second.Get();
}

bool PrefabPool::ContainsKey(const std::string& key) { return ContainsKey(StringToHash(key)); }
// False also for a registered key whose template is gone, although GetCache may still have free
// instances to lend for it.
bool PrefabPool::ContainsKey(Key key) { return Get(key) != nullptr; }

engine::SceneObject* PrefabPool::GetCache(const std::string& key) { return GetCache(StringToHash(key)); }

// Lends an instance: the oldest live one from the free queue, or a new one made from the template.
// The caller hands it back through StoreCache. Null comes back, with an error logged, when the key
// isn't registered or nothing can be made.
engine::SceneObject* PrefabPool::GetCache(Key key) {
  PoolState& s = State();
  const std::string frame = std::to_string(FrameNumber());
  auto freeQueue = s.prefabFreeQueue.find(key);
  if (freeQueue == s.prefabFreeQueue.end()) {
    engine::Log::Error("prefabFreeQueue is null key = " + std::to_string(key) + ",keystr = " + GetStringKey(key) +
                       ",frame=" + frame);
    return nullptr;
  }
  auto inUse = s.prefabRefCaches.find(key);
  if (inUse == s.prefabRefCaches.end()) {
    engine::Log::Error("prefabRefCaches is null key = " + std::to_string(key) + ",keystr=" + GetStringKey(key) +
                       ",frame=" + frame);
    return nullptr;
  }
  // The key is wanted again. If it already waits in the removal queue, the missing mark makes
  // DisposeRefer pass over it.
  s.removeMark.Remove(key);
  engine::SceneObject* instance = nullptr;
  // Instances destroyed while they waited resolve to null and are thrown away here until a live
  // one turns up or the queue is empty.
  while (!freeQueue->second.empty() && !instance) {
    instance = freeQueue->second.front().Get();
    freeQueue->second.pop_front();
  }
  if (!instance) {
    // The template is looked up only when no free instance is left, so a key can outlive its
    // template for a while.
    engine::ObjectTemplate* prefab = Get(key);
    if (!prefab) {
      engine::Log::Error("FATAL EXCEPTION : original gameobject is null key = " + std::to_string(key) +
                         ",keystr=" + GetStringKey(key) + ",frame=" + frame);
      return nullptr;
    }
    instance = prefab->Instantiate();
  }
  // The key travels with the instance, on its reference holder (one is added when the template has none).
  auto* refer = instance->GetComponent<ReferGameObjects>();
  if (!refer) refer = instance->AddComponent<ReferGameObjects>();
  if (!refer) {
    engine::Log::Error("prefabQueueMe.Dequeue() is null key = " + std::to_string(key) + ",keystr=" + GetStringKey(key) +
                       ",freeQueue.Count=" + std::to_string(freeQueue->second.size()) +
                       ",reference.count=" + std::to_string(inUse->second.size()) + ",frame=" + frame);
    return nullptr;
  }
  // StoreCache gets just the object, and reads from this field which key's tables it belongs to.
  refer->cacheHash = key;
  // This entry is the proof that the instance is lent out; StoreCache accepts nothing without it.
  inUse->second.emplace(instance->GetInstanceID(), engine::Ref<engine::SceneObject>(instance));
  return instance;
}

std::int32_t PrefabPool::CacheHashOf(const engine::SceneObject* object) {
  // Dead objects and objects without a holder give 0, the value that StoreCache treats as having
  // no key.
  const auto* refer = object && object->IsAlive() ? object->GetComponent<ReferGameObjects>() : nullptr;
  return refer ? refer->cacheHash : 0;
}

bool PrefabPool::StoreCache(engine::SceneObject* object) {
  return object && object->IsAlive() ? StoreCache(object->GetComponent<ReferGameObjects>()) : false;
}

// Takes a lent instance back. It returns true only when the instance moved from the in-use table
// to the free queue.
bool PrefabPool::StoreCache(ReferGameObjects* refer) {
  if (!refer || !refer->IsAlive() || refer->cacheHash == 0) return false;
  PoolState& s = State();
  const Key key = refer->cacheHash;
  engine::SceneObject* object = refer->GetSceneObject();
  auto inUse = s.prefabRefCaches.find(key);
  // Erasing by ID is also the test: 0 means that the instance isn't lent out under this key, for
  // example because it was already returned. A second return therefore stops here.
  if (inUse == s.prefabRefCaches.end() || inUse->second.erase(object->GetInstanceID()) == 0) return false;
  auto freeQueue = s.prefabFreeQueue.find(key);
  // Looks through the queue for the same object, because an instance queued twice would be lent to
  // two holders.
  const bool queued = freeQueue != s.prefabFreeQueue.end() &&
                      std::any_of(freeQueue->second.begin(), freeQueue->second.end(),
                                  [&](const auto& ref) { return ref.Get() == object; });
  if (freeQueue == s.prefabFreeQueue.end() || queued) {
    engine::Log::Warning("StoreCache refer(name=" + object->GetName() + ",hash=" + GetStringKey(key) +
                         ") prefabFreeQueue is null ");
    return false;
  }
  freeQueue->second.emplace_back(object);
  auto type = s.prefabsType.find(key);
  const std::uint8_t cacheType = type == s.prefabsType.end() ? 0 : type->second;
  // The key becomes a removal candidate when its last lent instance is back. With three lent, the
  // first two returns mark nothing and the third does. Types above 7 get no mark here.
  if (inUse->second.empty() && cacheType <= 7) Mark(key);
  return true;
}

// Returns how many instances are in use, and marks the key only when there are some. Both an
// unknown key and an idle one give 0.
int PrefabPool::MarkRemove(const std::string& key) {
  PoolState& s = State();
  const Key hash = StringToHash(key);
  auto inUse = s.prefabRefCaches.find(hash);
  if (inUse == s.prefabRefCaches.end()) return 0;
  const int count = static_cast<int>(inUse->second.size());
  if (count > 0) Mark(hash);
  return count;
}

// Removes a key now, even with instances in use; those are destroyed too, so holders must not go
// on using them. The result is true for an unknown key as well.
bool PrefabPool::ClearCacheImmediate(const std::string& key) {
  PoolState& s = State();
  const Key hash = StringToHash(key);
  if (auto inUse = s.prefabRefCaches.find(hash); inUse != s.prefabRefCaches.end()) {
    auto& freeQueue = s.prefabFreeQueue[hash];
    // ClearKey refuses a key with instances in use, so the lent ones are moved to the free queue
    // first and destroyed with the rest.
    for (auto& [id, ref] : inUse->second) freeQueue.push_back(ref);
    inUse->second.clear();
  }
  ClearKey(hash);
  return true;
}

// Only queues the marked keys; their instances are destroyed in LateUpdate, a few keys per frame.
void PrefabPool::GCCollect(std::uint8_t segmentIndex) { AutoGC(segmentIndex, false); }

// Destroys both free and lent instances and cancels pending removals. The templates and the
// emptied table entries stay, so GetCache can make new instances afterwards. The types are gone,
// and a key without one counts as type 0.
void PrefabPool::ClearAllCache() {
  PoolState& s = State();
  s.prefabsType.clear();
  s.removeMark.Clear();
  s.willGcList.clear();
  s.queued.clear();
  for (auto& [key, queue] : s.prefabFreeQueue) {
    for (const auto& ref : queue) DestroyInstance(ref);
    queue.clear();
  }
  for (auto& [key, inUse] : s.prefabRefCaches) {
    for (const auto& [id, ref] : inUse) DestroyInstance(ref);
    inUse.clear();
  }
}

// Drops the templates and leaves the instances alone. OnDestroy calls it after ClearAllCache, so
// that both are covered.
void PrefabPool::Clear() {
  PoolState& s = State();
  for (auto& [key, ref] : s.originalPrefabs) {
    engine::ObjectTemplate* prefab = ref.Get();
    if (!prefab) continue;
    // As in ClearKey, a template flagged as a loaded asset is not destroyed here.
    if (s.assetsFlag.erase(prefab->GetInstanceID()) == 0) engine::AssetStore::Instance().Destroy(prefab);
  }
  s.assetsFlag.clear();
  s.originalPrefabs.clear();
}

// Text for log messages. The hash can't be turned back into the key, so the name comes from the
// bundle cache when it has an entry for that hash.
std::string PrefabPool::GetStringKey(Key key) {
  if (Vantor::Loader::CacheData* cache = Vantor::Loader::CacheManager::TryGetCache(key)) {
    return cache->assetBundleKey + "   " + std::to_string(key);
  }
  return std::to_string(key) + "(null)";
}

int PrefabPool::InUseCount(Key key) {
  auto& inUse = State().prefabRefCaches;
  auto it = inUse.find(key);
  return it == inUse.end() ? 0 : static_cast<int>(it->second.size());
}

// Counts live instances only, so the result can be lower than the length of the queue.
int PrefabPool::FreeCount(Key key) {
  auto& free = State().prefabFreeQueue;
  auto it = free.find(key);
  if (it == free.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return r.Get() != nullptr; }));
}

int PrefabPool::QueuedForRemoval() { return static_cast<int>(State().willGcList.size()); }
bool PrefabPool::IsMarked(Key key) { return State().removeMark.Contains(key); }

void PrefabPool::LateUpdate() {
  if (PoolService().Existing() != this) return;  // only the pool's own component paces removals
  PoolState& s = State();
  const double now = Now();
  // Memory is looked at only when the last batch is finished, so batches don't pile up.
  if (s.willGcList.empty()) {
    s.gcDeltaTime = now - s.lastGcTime;
    if (s.gcDeltaTime >= gcDeltaTimeConfig) {
      const float reserved = VantorProfiler::GetTotalAllocatedMemory();
      // With the default thresholds a reading of 110 is above 100 but not above 125, and picks
      // gcSegment2. A reading of exactly 75 collects nothing.
      if (reserved > threshold3) {
        AutoGC(gcSegment3, true);
      } else if (reserved > threshold2) {
        AutoGC(gcSegment2, true);
      } else if (reserved > threshold1) {
        AutoGC(gcSegment1, true);
      }
      // Set even when no threshold was passed, so the next check is a full interval away either
      // way.
      s.lastGcTime = now;
    }
  }
  // Keys queued just above are already worked on in this frame.
  if (!s.willGcList.empty()) {
    removeCount = RemoveCountForFrameTime();
    DisposeRefer(removeCount);
  }
}

void PrefabPool::OnDestroy() {
  // A second component of this class must not empty the tables that the pool's own one looks
  // after.
  if (PoolService().Existing() != this) return;
  PoolService().Release(this);
  ClearAllCache();
  Clear();
}

void AutoStoreCache::OnDisable() {
  // Disabling the object hands it back to the pool. StoreCache refuses an object that isn't lent
  // out, so disabling one that was already returned changes nothing.
  if (isStart) PrefabPool::StoreCache(GetSceneObject());
}

float VantorProfiler::GetTotalAllocatedMemory() {
  engine::World* world = engine::World::CurrentOrNull();
  // A reading of 0 stays below the default thresholds, so without a world no collection starts.
  if (!world) return 0.0f;
  return static_cast<float>(static_cast<double>(world->Facts().memory.totalReservedBytes) / m_KBSize);
}

// Reaching threshold3 is enough here, while LateUpdate needs a reading above it: at exactly 125
// this is true and the collection uses gcSegment2.
bool VantorProfiler::IsMemoryWarning() { return GetTotalAllocatedMemory() >= PrefabPool::threshold3; }

namespace {

// Scripts pass a general object; one of another class becomes null instead of a wrongly typed
// pointer.
engine::ObjectTemplate* TemplateOf(engine::Object* object) { return dynamic_cast<engine::ObjectTemplate*>(object); }

}  // namespace

void RegisterPrefabPool() {
  engine::ClassBuilder<PrefabPool>("Vantor.Pool.PrefabPool")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return PrefabPool::instance(); })
      .StaticField("gcDeltaTimeConfig", &PrefabPool::gcDeltaTimeConfig)
      .StaticField("threshold1", &PrefabPool::threshold1)
      .StaticField("threshold2", &PrefabPool::threshold2)
      .StaticField("threshold3", &PrefabPool::threshold3)
      .Constant("deltaTime30", PrefabPool::deltaTime30)
      .Constant("deltaTime25", PrefabPool::deltaTime25)
      .Constant("deltaTime20", PrefabPool::deltaTime20)
      .Constant("deltaTime15", PrefabPool::deltaTime15)
      .Static("Add", [](const std::string& key, engine::Object* prefab, int type) {
        // Clamped before the cast, which would otherwise wrap: 300 becomes 255 and not 44. Add
        // then lowers it to SegmentSize.
        return PrefabPool::Add(key, TemplateOf(prefab), static_cast<std::uint8_t>(std::clamp(type, 0, 255)));
      })
      .Static("Add", [](const std::string& key, engine::Object* prefab, int type, bool isAsset) {
        return PrefabPool::Add(key, TemplateOf(prefab), static_cast<std::uint8_t>(std::clamp(type, 0, 255)), isAsset);
      })
      .Static("Add", [](std::int32_t hash, engine::Object* prefab, int type) {
        return PrefabPool::Add(hash, TemplateOf(prefab), static_cast<std::uint8_t>(std::clamp(type, 0, 255)));
      })
      .Static("Add", [](std::int32_t hash, engine::Object* prefab, int type, bool isAsset) {
        return PrefabPool::Add(hash, TemplateOf(prefab), static_cast<std::uint8_t>(std::clamp(type, 0, 255)), isAsset);
      })
      // By key text, or by its key hash.
      .Static("Get", [](const std::string& key) { return static_cast<engine::Object*>(PrefabPool::Get(key)); })
      .Static("Get", [](std::int32_t hash) { return static_cast<engine::Object*>(PrefabPool::Get(hash)); })
      .Static("ContainsKey", [](const std::string& key) { return PrefabPool::ContainsKey(key); })
      .Static("ContainsKey", [](std::int32_t hash) { return PrefabPool::ContainsKey(hash); })
      .Static("GetCache", [](const std::string& key) { return PrefabPool::GetCache(key); })
      .Static("GetCache", [](std::int32_t hash) { return PrefabPool::GetCache(hash); })
      .Static("StoreCache", [](engine::SceneObject* object) { return PrefabPool::StoreCache(object); })
      .Static("StoreCache", [](ReferGameObjects* refer) { return PrefabPool::StoreCache(refer); })
      .Static("MarkRemove", [](const std::string& key) { return PrefabPool::MarkRemove(key); })
      .Static("ClearCacheImmediate", [](const std::string& key) { return PrefabPool::ClearCacheImmediate(key); })
      .Static("GCCollect", [](int segment) { PrefabPool::GCCollect(static_cast<std::uint8_t>(std::clamp(segment, 0, 255))); })
      .Static("ClearAllCache", [] { PrefabPool::ClearAllCache(); })
      .Static("Clear", [] { PrefabPool::Clear(); });
}

void RegisterPrefabCacheType() {
  engine::ClassBuilder<PrefabCacheType>("Vantor.Pool.PrefabCacheType")
      .Base<engine::Component>()
      .Property("type", [](const PrefabCacheType& c) { return static_cast<int>(c.type); },
                [](PrefabCacheType& c, int value) {
                  // A number outside 0 to 8 is moved to the nearer end before it becomes an enum
                  // value.
                  c.type = static_cast<PrefabCacheType::TypeEnum>(std::clamp(value, 0, 8));
                });
}

void RegisterAutoStoreCache() { engine::ClassBuilder<AutoStoreCache>("Vantor.Pool.AutoStoreCache").Base<engine::Component>(); }

void RegisterVantorProfiler() {
  engine::ClassBuilder<VantorProfiler>("Vantor.Pool.VantorProfiler")
      .Static("GetTotalAllocatedMemory", [] { return VantorProfiler::GetTotalAllocatedMemory(); })
      .StaticProperty("IsMemoryWarning", [] { return VantorProfiler::IsMemoryWarning(); });
}

}  // namespace Vantor::Pool
