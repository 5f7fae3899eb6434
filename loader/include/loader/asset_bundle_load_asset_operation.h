#pragma once
// Asset operations: take the asset a request names (one asset, every asset, or the whole bundle) out
// of its bundle once the bundle's cache entry is done, or start loading a scene of it.
//
//   AssetBundleLoadAssetOperationFull (pooled; also made unpooled for callers that wait across
//       frames): synchronous (req.async false) or asynchronous load on the content worker.
//   AssetBundleLoadLevelOperation (not pooled): starts the scene load and is finished at once; a
//       waiting caller polls IsDone() for the scene itself.
//
// Results (data): an engine object (Ref), a list of them for every asset, the bundle for the
// AssetBundle type, and for the String and Bytes types the text or bytes of the asset (a string).
// A failure is an error text; IsDone() logs it once (the failed-entry text is not logged).
//
// CompleteWith ends an operation that the loader did not run (its request was answered from the
// cache or joined another request's load) with that request's result, so a caller waiting on it
// sees it done at once.
// Thread: main thread only.

#include <memory>
#include <string>

#include "engine/content/bundle.h"
#include "engine/core/object.h"
#include "loader/load_type.h"
#include "loader/resources_load_operation.h"

namespace Vantor::Loader {

class AssetBundleLoadAssetOperation : public ResourcesLoadOperation {
 public:
  AssetBundleLoadAssetOperation* AsAssetLoad() final { return this; }
  const engine::Variant& GetAsset() const { return m_Data; }
  // The result as a T, or null when it is not one (or not an engine object).
  template <class T>
  T* GetAsset() const {
    if (m_Data.GetKind() != engine::Variant::Kind::Object) return nullptr;
    return dynamic_cast<T*>(m_Data.AsObject().Get());
  }
  void Reset() override;
  void CompleteWith(engine::Variant data, bool failed);
  bool completedByLoader() const { return m_completed; }

  std::string error;

 protected:
  AssetBundleLoadAssetOperation() = default;
  // Logs the error once; later calls do nothing.
  void LogErrorOnce();

  engine::Variant m_Data;
  bool m_errorReported = false;
  bool m_completed = false;
};

class AssetBundleLoadAssetOperationFull final : public AssetBundleLoadAssetOperation {
 public:
  AssetBundleLoadAssetOperationFull();
  static std::shared_ptr<AssetBundleLoadAssetOperationFull> Get();
  void ReleaseToPool() override;
  void Reset() override;

 private:
  bool Step();
  bool Done();
  std::string FromKeyError(CRequest& req) const;

  std::shared_ptr<engine::AssetLoadRequest> m_Request;
  bool m_started = false;
  LoadType::Kind m_kind = LoadType::Kind::Asset;  // what the request asked for, kept from the start
};

class AssetBundleLoadLevelOperation final : public AssetBundleLoadAssetOperation {
 public:
  AssetBundleLoadLevelOperation();
  bool IsLevelLoad() const override { return true; }

 private:
  bool Step();
  bool Done();

  std::shared_ptr<engine::SceneLoadRequest> m_Request;
  bool m_started = false;
};

// The request's result from a loaded asset, by the request's type (see above).
engine::Variant AssetResultFor(CRequest& req, engine::Asset* asset);
engine::Variant AssetResultFor(LoadType::Kind kind, engine::Asset* asset);

}  // namespace Vantor::Loader
