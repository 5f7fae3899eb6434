#pragma once
// ResourcesLoadOperation: the base of every operation the loader advances once per frame: bundle
// operations (open a content bundle from disk or over HTTP), asset operations (take one asset, all
// assets or a scene out of an open bundle) and HTTP operations (http_load_operation.h).
//
// An operation is a step function (Update: true while running) and a completion test (IsDone),
// both registered by the concrete class. It is also a wait object: a routine may co_await it and goes
// on once IsDone() is true, so a script or component can wait across frames on a load.
//
// Operations form chains through `next`: the asset operations waiting for one bundle operation hang
// behind it and start when it has finished.
//
// Ownership: operations are shared (the loader's lists, a chain, a request's assetOperation and a
// waiting caller may each hold one). Pooled operations come from a per-class pool and go back there
// reset (ReleaseToPool); others are dropped when the last holder lets go.
// Requests: an operation keeps its request as a RequestHandle, so once the loader has handed the
// request back to its pool the operation no longer writes into it.
// Thread: main thread only.

#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "engine/core/type_variant.h"
#include "loader/c_request.h"

namespace Vantor::Loader {

class AssetBundleLoadAssetOperation;
class HttpLoadOperation;

class ResourcesLoadOperation : public engine::WaitObject,
                               public std::enable_shared_from_this<ResourcesLoadOperation> {
 public:
  ~ResourcesLoadOperation() override = default;

  // Always nothing (kept for callers that treat the operation as an enumerator).
  engine::Variant Current() const { return {}; }
  // Not IsDone(): true while a waiter should keep waiting.
  virtual bool MoveNext() { return !IsDone(); }
  virtual void Reset();
  // Empty in the base: only pooled classes go back to a pool.
  virtual void ReleaseToPool() {}

  bool KeepWaiting() override { return MoveNext(); }

  // The operation's kind, asked for every request the loader finishes; cheaper than a dynamic_cast
  // through this hierarchy. Null / false in the base.
  virtual AssetBundleLoadAssetOperation* AsAssetLoad() { return nullptr; }
  virtual HttpLoadOperation* AsHttp() { return nullptr; }
  virtual bool IsLevelLoad() const { return false; }

  // The subclass's step: true while running. An operation without a step is finished.
  bool Update() { return m_OnUpdate ? m_OnUpdate() : false; }
  bool IsDone() { return m_IsDone ? m_IsDone() : true; }
  void RegisterEvent(std::function<bool()> onUpdate, std::function<bool()> isDone);
  void SetRequest(CRequest* req);
  // The request while it has not been disposed since SetRequest; else null.
  CRequest* request() const { return cRequest.Get(); }

  // Stores data in the request unless it has been disposed since the handle was taken.
  static void SetRequestData(const RequestHandle& req, engine::Variant data);

  bool pool = false;
  std::shared_ptr<ResourcesLoadOperation> next;
  RequestHandle cRequest;

 protected:
  std::function<bool()> m_OnUpdate;
  std::function<bool()> m_IsDone;
};

}  // namespace Vantor::Loader
