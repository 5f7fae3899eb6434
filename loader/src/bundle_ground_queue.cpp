/*
 * Gathers requests into a group with a priority, answering at once the ones whose asset is already
 * cached. A miss is queued with the group noted on it; a hit skips the queue and goes straight to
 * DispatchReqAssetOperation. That function ends a request in a fixed order: callback, group
 * bookkeeping, return to the pool.
 */
#include "loader/bundle_ground_queue.h"

#include <functional>
#include <vector>

#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "loader/script_progress.h"

namespace Vantor::Loader {

Vantor::Utils::ObjectPool<BundleGroundQueue>& BundleGroundQueue::objectPool() {
  // Clearing the callbacks on release frees what they captured and keeps a reused group from
  // calling its former owner.
  static Vantor::Utils::ObjectPool<BundleGroundQueue> pool({}, [](BundleGroundQueue& g) {
    g.onProgress = nullptr;
    g.onComplete = nullptr;
  });
  return pool;
}

BundleGroundQueue* BundleGroundQueue::Get() { return objectPool().Get(); }
void BundleGroundQueue::Release(BundleGroundQueue* group) { objectPool().Release(group); }

void BundleGroundQueue::Enqueue(CRequest* req) {
  // After a hit the request has already been dispatched and passed to ReleaseToPool, so it must
  // not be touched again.
  if (AnswerFromCache(req)) return;
  req->group = this;
  GroupQueue<CRequest*>::Enqueue(req);
}

void BundleGroundQueue::Enqueue(const std::vector<CRequest*>& reqs) {
  for (CRequest* r : reqs) Enqueue(r);
}

// Keeps the list in descending priority. An equal priority goes right behind the first of its
// kind: adding 3 to 5, 3, 3, 1 puts it third. Without an equal it goes before the first lower one.
void InsertGroupByPriority(std::list<BundleGroundQueue*>& groups, BundleGroundQueue* group) {
  for (auto it = groups.begin(); it != groups.end(); ++it) {
    if ((*it)->priority == group->priority) {
      groups.insert(std::next(it), group);
      return;
    }
    if ((*it)->priority < group->priority) {
      groups.insert(it, group);
      return;
    }
  }
  groups.push_back(group);
}

bool AnswerFromCache(CRequest* req) {
  if (!LoadAssetFromCache(*req)) return false;
  ABDelayUnloadManager::CheckRemove(req->keyHashCode());
  DispatchReqAssetOperation(req, false);
  return true;
}

bool LoadAssetFromCache(CRequest& req) { return LoadAssetFromCache(req, CacheManager::TryGetCache(req.keyHashCode())); }

bool LoadAssetFromCache(CRequest& req, const CacheData* cache) {
  if (!cache) return false;
  const engine::Variant* asset = cache->FindAsset(req.udAssetKey(), req.udAssetKeyHash());
  if (!asset) return false;
  req.data = *asset;
  return true;
}

void DispatchReqAssetOperation(CRequest* req, bool isError) {
  // Read before the callbacks, which receive the request and may change it. The release comes last
  // because Dispose wipes the data and callbacks used here.
  GroupQueue<CRequest*>* group = req->group;
  if (isError) {
    req->DispatchEnd();
  } else {
    req->DispatchComplete();
  }
  if (group) group->Complete(req, isError);
  req->ReleaseToPool();
}

void RegisterBundleGroundQueue() {
  using Group = BundleGroundQueue;
  engine::ClassBuilder<Group>("Vantor.Loader.BundleGroundQueue")
      .Static("Get", [] { return Group::Get(); })
      .Field("priority", &Group::priority)
      .Property("onComplete", [](const Group& g) { return g.onComplete; },
                [](Group& g, std::function<void(bool)> fn) { g.onComplete = std::move(fn); })
      .Property("onProgress", [](const Group& g) { return ProgressToScript(g.onProgress); },
                [](Group& g, ScriptProgress fn) { g.onProgress = ProgressFromScript(std::move(fn)); })
      .Property("Count", &Group::Count)
      .Property("LoadingCount", &Group::LoadingCount)
      .Property("IsDown", &Group::IsDown)
      .Property("loadedCount", [](const Group& g) { return g.loadedCount; })
      .Property("totalCount", [](const Group& g) { return g.totalCount; })
      .Method("Enqueue", [](Group& g, CRequest* req) {
        if (req) g.Enqueue(req);
      })
      .Method("Enqueue", [](Group& g, const std::vector<CRequest*>& reqs) { g.Enqueue(reqs); });
}

}  // namespace Vantor::Loader
