#include "loader/bundle_ground_queue.h"

#include "loader/cache_manager.h"
#include "loader/count_manager.h"

namespace Vantor::Loader {

Vantor::Utils::ObjectPool<BundleGroundQueue>& BundleGroundQueue::objectPool() {
  static Vantor::Utils::ObjectPool<BundleGroundQueue> pool({}, [](BundleGroundQueue& g) {
    g.onProgress = nullptr;
    g.onComplete = nullptr;
  });
  return pool;
}

BundleGroundQueue* BundleGroundQueue::Get() { return objectPool().Get(); }
void BundleGroundQueue::Release(BundleGroundQueue* group) { objectPool().Release(group); }

void BundleGroundQueue::Enqueue(CRequest* req) {
  if (LoadAssetFromCache(*req)) {
    ABDelayUnloadManager::CheckRemove(req->keyHashCode());
    DispatchReqAssetOperation(req, false);
    return;
  }
  req->group = this;
  GroupQueue<CRequest*>::Enqueue(req);
}

void BundleGroundQueue::Enqueue(const std::vector<CRequest*>& reqs) {
  for (CRequest* r : reqs) Enqueue(r);
}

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

bool LoadAssetFromCache(CRequest& req) {
  CacheData* cache = CacheManager::TryGetCache(req.keyHashCode());
  if (!cache) return false;
  const engine::Variant* asset = cache->FindAsset(req.udAssetKey());
  if (!asset) return false;
  req.data = *asset;
  return true;
}

void DispatchReqAssetOperation(CRequest* req, bool isError) {
  GroupQueue<CRequest*>* group = req->group;
  if (isError) {
    req->DispatchEnd();
  } else {
    req->DispatchComplete();
  }
  if (group) group->Complete(req, isError);
  req->ReleaseToPool();
}

}  // namespace Vantor::Loader
