#pragma once
// BundleGroundQueue: the loader's pooled load group of requests. Enqueue answers a request at once
// when its asset is already in the cache (cancelling a pending delayed unload of its bundle): the
// request completes before Enqueue returns, goes back to its pool, and the group neither counts nor
// holds it. Otherwise the request joins the group.
//
// Also here, the steps of the loader that groups need: LoadAssetFromCache, AnswerFromCache (which
// ResourcesLoader::LoadAsset shares for its group of one) and DispatchReqAssetOperation.
//
// Ownership: groups belong to the group pool; a group returns there by itself when it completes.
// Thread: main thread only.

#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/type_conv.h"
#include "foundation/collections/object_pool.h"
#include "loader/c_request.h"
#include "loader/group_queue.h"

namespace Vantor::Loader {

class CacheData;

class BundleGroundQueue final : public GroupQueue<CRequest*> {
 public:
  static BundleGroundQueue* Get();
  static void Release(BundleGroundQueue* group);
  static Vantor::Utils::ObjectPool<BundleGroundQueue>& objectPool();
  void ReleaseToPool() override { Release(this); }

  void Enqueue(CRequest* req) override;
  void Enqueue(const std::vector<CRequest*>& reqs);

  // Set by the loader's group list each time it queues this group; a node holding an older ticket is
  // an empty slot.
  std::uint64_t queueTicket = 0;
};

// Puts `group` into the loader's list of groups (highest priority first): right after the first group
// of the same priority, else before the first group of a lower priority, else at the end.
void InsertGroupByPriority(std::list<BundleGroundQueue*>& groups, BundleGroundQueue* group);

// Puts the cached asset of the request into req.data and returns true, when its bundle's entry holds
// a live asset under the request's asset key; false otherwise (nothing changes).
bool LoadAssetFromCache(CRequest& req);
// The same with the request's entry already looked up (TryGetCache by its key hash; may be null).
bool LoadAssetFromCache(CRequest& req, const CacheData* cache);

// Runs the request's OnEnd (isError) or OnComplete, tells its group, and returns it to its pool.
void DispatchReqAssetOperation(CRequest* req, bool isError);

// When the request's asset is in the cache: cancels a pending delayed unload of its bundle, completes
// the request (DispatchReqAssetOperation) and returns true; the request is back in its pool.
bool AnswerFromCache(CRequest* req);

}  // namespace Vantor::Loader

// Groups cross to scripts as registered shared instances that own nothing: a pooled group lives in
// its pool for the process (a script must still not use one after it has completed).
template <>
struct engine::TypeConv<Vantor::Loader::BundleGroundQueue*> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Instance, &ClassOfOrNull<Vantor::Loader::BundleGroundQueue>, true, false}; }
  static Vantor::Loader::BundleGroundQueue* Read(CallFrame& f, int i) {
    return static_cast<Vantor::Loader::BundleGroundQueue*>(f.ToInstance(i, ClassOf<Vantor::Loader::BundleGroundQueue>(), true));
  }
  static void Push(CallFrame& f, Vantor::Loader::BundleGroundQueue* v) {
    if (!v) return f.PushNil();
    f.PushShared(ClassOf<Vantor::Loader::BundleGroundQueue>(), std::shared_ptr<void>(std::shared_ptr<void>(), v));
  }
};
