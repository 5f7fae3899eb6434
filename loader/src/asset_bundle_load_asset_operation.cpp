/*
 * Gets the wanted result out of a cached bundle: one asset, all of them, the bundle itself or a
 * scene. Step polls the cache until the bundle is ready and starts the load; Done then follows
 * that load and, for assets, converts the result and stores it in the request. A failure is kept
 * as error text, which Done ends on and logs at most once. Full operations are pooled, so their
 * Reset must put back the state a finished run changed.
 */
#include "loader/asset_bundle_load_asset_operation.h"

#include "engine/content/asset.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "loader/cache_manager.h"
#include "loader_state.h"
#include "operation_pool.h"

namespace Vantor::Loader {

namespace {

detail::OperationPool<AssetBundleLoadAssetOperationFull>& FullPool() {
  static detail::OperationPool<AssetBundleLoadAssetOperationFull> pool;
  return pool;
}

const LoadType& TypeOf(CRequest& req) { return *req.assetType(); }

// The engine kind a request asks for.
engine::AssetType EngineTypeOf(CRequest& req) { return TypeOf(req).assetType; }

// An empty input gives an empty list, not nil. Callers test for emptiness first, because nil is
// what they treat as a failed load.
engine::Variant AllAssetsResult(const std::vector<engine::Ref<engine::Asset>>& assets) {
  engine::Variant::List list;
  list.reserve(assets.size());
  for (const auto& a : assets) list.emplace_back(engine::Ref<engine::Object>(a.Get()));
  return engine::Variant(std::move(list));
}

engine::Variant AllAssetsResult(const std::vector<engine::Asset*>& assets) {
  engine::Variant::List list;
  list.reserve(assets.size());
  for (engine::Asset* a : assets) list.emplace_back(engine::Ref<engine::Object>(a));
  return engine::Variant(std::move(list));
}

}  // namespace

engine::Variant AssetResultFor(CRequest& req, engine::Asset* asset) { return AssetResultFor(TypeOf(req).kind, asset); }

// Null gives nil, the mark of a failed load. The String and Bytes kinds accept a text or a bytes
// asset, and bytes become a string of the same length: 0x41 0x00 gives two characters, zero
// included. Another asset type falls through to a plain object reference.
engine::Variant AssetResultFor(LoadType::Kind kind, engine::Asset* asset) {
  if (!asset) return {};
  if (kind == LoadType::Kind::String || kind == LoadType::Kind::Bytes) {
    if (auto* text = dynamic_cast<engine::TextAsset*>(asset)) return engine::Variant(text->Text());
    if (auto* bytes = dynamic_cast<engine::BytesAsset*>(asset)) {
      return engine::Variant(std::string(bytes->Bytes().begin(), bytes->Bytes().end()));
    }
  }
  return engine::Variant(engine::Ref<engine::Object>(asset));
}

// ---- base ----

void AssetBundleLoadAssetOperation::Reset() {
  ResourcesLoadOperation::Reset();
  m_Data = {};
  error.clear();
  m_errorReported = false;
  m_completed = false;
}

// Done can be polled again after a failure; the flag keeps that to one log line.
void AssetBundleLoadAssetOperation::LogErrorOnce() {
  if (m_errorReported || error.empty()) return;
  m_errorReported = true;
  engine::Log::Error(error);
}

// Ends the operation with a result loaded elsewhere. The callbacks are swapped for fixed answers,
// so polling no longer reaches Step or Done. An error text already present is kept; "load failed"
// is just the fallback.
void AssetBundleLoadAssetOperation::CompleteWith(engine::Variant data, bool failed) {
  m_Data = std::move(data);
  if (failed && error.empty()) error = "load failed";
  m_errorReported = true;  // the operation that ran the load has logged it
  m_completed = true;
  m_OnUpdate = [] { return false; };
  m_IsDone = [] { return true; };
}

// ---- full ----

AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull() {
  m_OnUpdate = [this] { return Step(); };
  m_IsDone = [this] { return Done(); };
}

std::shared_ptr<AssetBundleLoadAssetOperationFull> AssetBundleLoadAssetOperationFull::Get() { return FullPool().Get(); }

void AssetBundleLoadAssetOperationFull::ReleaseToPool() {
  if (pool) FullPool().Release(std::static_pointer_cast<AssetBundleLoadAssetOperationFull>(shared_from_this()));
}

void AssetBundleLoadAssetOperationFull::Reset() {
  AssetBundleLoadAssetOperation::Reset();
  m_Request.reset();
  m_started = false;
  m_kind = LoadType::Kind::Asset;
  // CompleteWith may have replaced both callbacks; left so, a reused operation would report itself
  // done before loading anything.
  m_OnUpdate = [this] { return Step(); };
  m_IsDone = [this] { return Done(); };
}

std::string AssetBundleLoadAssetOperationFull::FromKeyError(CRequest& req) const {
  return "load asset(" + req.assetName() + ") from " + req.key() + "  error";
}

// True asks for another update. Until m_started is set, calls check whether the bundle and its
// dependencies are ready, and a missing cache entry counts as not ready yet. After that they just
// follow the load.
bool AssetBundleLoadAssetOperationFull::Step() {
  CRequest* req = request();
  if (!m_started) {
    if (!req) return false;
    CacheData* cache = CacheManager::TryGetCache(req->keyHashCode());
    if (!cache || !cache->isDone || !CacheManager::CheckDependenciesComplete(*req)) return true;
    if (cache->isError || !cache->canUse()) {
      error = "load asset(" + req->assetName() + ") from bundle(" + req->key() + ")  error";
      m_errorReported = true;  // ends without a log line
      return false;
    }
    engine::Bundle* bundle = cache->assetBundle.Get();
    const LoadType& type = TypeOf(*req);
    m_kind = type.kind;
    if (type.kind == LoadType::Kind::AssetBundle) {
      m_Data = engine::Variant(engine::Ref<engine::Object>(bundle));
    } else if (req->async) {
      m_Request = type.kind == LoadType::Kind::AllAssets ? bundle->LoadAllAssetsAsync(engine::AssetType::Any, req->priority)
                                                         : bundle->LoadAssetAsync(req->assetName(), EngineTypeOf(*req), req->priority);
    } else if (type.kind == LoadType::Kind::AllAssets) {
      std::vector<engine::Asset*> all = bundle->LoadAllAssets(engine::AssetType::Any);
      if (all.empty()) {
        error = FromKeyError(*req);
      } else {
        m_Data = AllAssetsResult(all);
      }
    } else {
      m_Data = AssetResultFor(*req, bundle->LoadAsset(req->assetName(), EngineTypeOf(*req)));
      if (m_Data.IsNil()) error = FromKeyError(*req);
    }
    m_started = true;
    return !IsDone();
  }
  // A load nobody waits on through a callback counts as finished for the loader once it has started,
  // unless other requests joined it: they are owed the real result.
  if (m_Request && req && !req->OnComplete && !WaitersBeyondFirst(req->udAssetKey())) return false;
  return !IsDone();
}

// An error ends the operation first. Data already present skips the polling; otherwise the
// finished engine request is converted, and a nil result becomes an error.
bool AssetBundleLoadAssetOperationFull::Done() {
  if (!error.empty()) {
    LogErrorOnce();
    return true;
  }
  if (m_Data.IsNil()) {
    if (!m_Request || !m_Request->IsDone()) return false;
    // By the kind asked at the start: a wait-across-frames request is back in its pool by now.
    CRequest* req = request();
    if (m_kind == LoadType::Kind::AllAssets) {
      // Matches the direct path in Step: an empty list leaves m_Data nil and so ends in the error
      // below.
      if (!m_Request->AllAssets().empty()) m_Data = AllAssetsResult(m_Request->AllAssets());
    } else {
      m_Data = AssetResultFor(m_kind, m_Request->GetAsset());
    }
    if (m_Data.IsNil()) {
      error = req ? FromKeyError(*req) : std::string("load asset error");
      LogErrorOnce();
    }
  }
  // The handle reads as null once its request has been disposed; the value then misses the request
  // but stays in m_Data.
  SetRequestData(cRequest, m_Data);
  return true;
}

// ---- level ----

AssetBundleLoadLevelOperation::AssetBundleLoadLevelOperation() {
  m_OnUpdate = [this] { return Step(); };
  m_IsDone = [this] { return Done(); };
}

// Waits for the cache entry, then ends the updates as soon as the scene load has been issued; Done
// follows the load from there.
bool AssetBundleLoadLevelOperation::Step() {
  if (m_started) return false;
  CRequest* req = request();
  if (!req) return false;
  CacheData* cache = CacheManager::TryGetCache(req->keyHashCode());
  if (!cache || !cache->isDone) return true;
  if (cache->isError || !cache->canUse()) {
    error = "load asset form " + req->assetName() + " error";
    return false;
  }
  m_Request = cache->assetBundle->LoadScene(req->assetName(),
                                             req->isAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
  // Without this text Done would see neither a request nor an error and would go on answering
  // false.
  if (!m_Request) error = "load asset form " + req->assetName() + " error";
  m_started = true;
  return false;
}

bool AssetBundleLoadLevelOperation::Done() {
  if (m_Request) return m_Request->IsDone();
  if (!error.empty()) {
    LogErrorOnce();
    return true;
  }
  return false;
}

void RegisterAssetBundleLoadAssetOperation() {
  engine::ClassBuilder<AssetBundleLoadAssetOperation>("Vantor.Loader.AssetBundleLoadAssetOperation")
      .Base<ResourcesLoadOperation>()
      .Method("GetAsset", [](const AssetBundleLoadAssetOperation& op) { return op.GetAsset(); })
      .Property("error", [](const AssetBundleLoadAssetOperation& op) { return op.error; });
}

}  // namespace Vantor::Loader
