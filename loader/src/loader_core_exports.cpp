// One registration per class, serving script export (and, for components, lookup by class name).

#include "loader/loader_core_exports.h"

#include <algorithm>
#include <mutex>

#include "engine/content/object_template.h"
#include "engine/core/type_builder.h"
#include "foundation/foundation_exports.h"
#include "foundation/localization_exports.h"
#include "loader/ab_load_test.h"
#include "loader/loader_exports.h"
#include "loader/prefab_pool.h"
#include "loader/resources_loader.h"
#include "loader/tlogger_upload.h"
#include "loader/uri_group.h"
#include "loader/www_form.h"
#include "script_progress.h"
#include "script/engine_exports.h"

namespace Vantor::Loader {

namespace {

using engine::ClassBuilder;
// Requests and type descriptors cross through their own conversions (c_request.h, load_type.h),
// progress callbacks through script_progress.h.
using Callback = CRequest::Callback;
using BundleComplete = std::function<void(CRequest*, engine::Bundle*)>;
using detail::ProgressFromScript;
using detail::ProgressToScript;
using detail::ScriptProgress;

engine::ObjectTemplate* TemplateOf(engine::Object* object) { return dynamic_cast<engine::ObjectTemplate*>(object); }

void RegisterOperations() {
  ClassBuilder<ResourcesLoadOperation>("Vantor.Loader.ResourcesLoadOperation")
      .Method("IsDone", [](ResourcesLoadOperation& op) { return op.IsDone(); })
      .Method("MoveNext", [](ResourcesLoadOperation& op) { return op.MoveNext(); });
  ClassBuilder<AssetBundleLoadAssetOperation>("Vantor.Loader.AssetBundleLoadAssetOperation")
      .Base<ResourcesLoadOperation>()
      .Method("GetAsset", [](const AssetBundleLoadAssetOperation& op) { return op.GetAsset(); })
      .Property("error", [](const AssetBundleLoadAssetOperation& op) { return op.error; });
  ClassBuilder<HttpLoadOperation>("Vantor.Loader.HttpLoadOperation")
      .Base<ResourcesLoadOperation>()
      .Method("GetAsset", [](const HttpLoadOperation& op) { return op.GetAsset(); })
      .Property("error", [](const HttpLoadOperation& op) { return op.error; })
      .Property("isDone", [](const HttpLoadOperation& op) { return op.isDone; });
}

void RegisterGroups() {
  using Group = BundleGroundQueue;
  ClassBuilder<Group>("Vantor.Loader.BundleGroundQueue")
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

void RegisterLoader() {
  ClassBuilder<ResourcesLoader>("Vantor.Loader.ResourcesLoader")
      .Base<engine::Component>()
      .StaticField("asyncSize", &ResourcesLoader::asyncSize)
      .StaticField("maxLoading", &ResourcesLoader::maxLoading)
      .StaticField("bundleMax", &ResourcesLoader::bundleMax)
      .StaticField("BundleLoadBreakMilliSeconds", &ResourcesLoader::BundleLoadBreakMilliSeconds)
      .StaticProperty("instance", [] { return ResourcesLoader::instance(); })
      .Static("Initialize", [] { ResourcesLoader::Initialize(); })
      // The four events, as fields scripts assign (and as setters).
      .StaticProperty("OnAllComplete", [] { return ResourcesLoader::OnAllComplete(); },
                      [](std::function<void()> fn) { ResourcesLoader::SetOnAllComplete(std::move(fn)); })
      .StaticProperty("OnProgress", [] { return ProgressToScript(ResourcesLoader::OnProgress()); },
                      [](ScriptProgress fn) { ResourcesLoader::SetOnProgress(ProgressFromScript(std::move(fn))); })
      .StaticProperty("OnAssetBundleComplete", [] { return ResourcesLoader::OnAssetBundleComplete(); },
                      [](BundleComplete fn) { ResourcesLoader::SetOnAssetBundleComplete(std::move(fn)); })
      .StaticProperty("OnAssetBundleErr", [] { return ResourcesLoader::OnAssetBundleErr(); },
                      [](Callback fn) { ResourcesLoader::SetOnAssetBundleErr(std::move(fn)); })
      .Static("SetOnAllComplete", [](std::function<void()> fn) { ResourcesLoader::SetOnAllComplete(std::move(fn)); })
      .Static("SetOnProgress", [](ScriptProgress fn) {
        ResourcesLoader::SetOnProgress(ProgressFromScript(std::move(fn)));
      })
      .Static("SetOnAssetBundleComplete", [](BundleComplete fn) { ResourcesLoader::SetOnAssetBundleComplete(std::move(fn)); })
      .Static("SetOnAssetBundleErr", [](Callback fn) { ResourcesLoader::SetOnAssetBundleErr(std::move(fn)); })
      .Static("LoadGroupAsset", [](BundleGroundQueue* group) { ResourcesLoader::LoadGroupAsset(group); })
      .Static("LoadLuaTable",
              [](const std::vector<CRequest*>& reqs, std::function<void(bool)> groupCompleteFn,
                 ScriptProgress groupProgressFn, int priority) {
                ResourcesLoader::LoadGroup(reqs, std::move(groupCompleteFn), ProgressFromScript(std::move(groupProgressFn)),
                                           priority);
              })
      .Static("LoadAsset", [](const std::string& abName, const std::string& assetName, const LoadType* type,
                              Callback onComplete, Callback onEnd, int priority) {
        ResourcesLoader::LoadAsset(abName, assetName, type, std::move(onComplete), std::move(onEnd),
                                   priority);
      })
      .Static("LoadAsset", [](CRequest* req, bool coroutine) { return ResourcesLoader::LoadAsset(req, coroutine); })
      .Static("LoadAssetCoroutine", [](const std::string& abName, const std::string& assetName, const LoadType* type,
                                       int priority) {
        return ResourcesLoader::LoadAssetCoroutine(abName, assetName, type, priority);
      })
      .Static("HttpRequest", [](const std::string& url, engine::Variant head, const LoadType* type,
                                Callback onComplete, Callback onEnd, std::shared_ptr<UriGroup> uris) {
        return ResourcesLoader::HttpRequest(url, std::move(head), type, std::move(onComplete),
                                            std::move(onEnd), std::move(uris));
      })
      .Static("HttpRequest", [](CRequest* req, bool coroutine) { return ResourcesLoader::HttpRequest(req, coroutine); })
      .Static("HttpRequestCoroutine", [](const std::string& url, engine::Variant head, const LoadType* type) {
        return ResourcesLoader::HttpRequestCoroutine(url, std::move(head), type);
      })
      .Static("WWWRequest", [](const std::string& url, engine::Variant head, const LoadType* type,
                               Callback onComplete, Callback onEnd, std::shared_ptr<UriGroup> uris) {
        return ResourcesLoader::WWWRequest(url, std::move(head), type, std::move(onComplete),
                                           std::move(onEnd), std::move(uris));
      })
      .Static("WWWRequest", [](CRequest* req, bool coroutine) { return ResourcesLoader::WWWRequest(req, coroutine); })
      .Static("WWWRequestCoroutine", [](const std::string& url, engine::Variant head, const LoadType* type) {
        return ResourcesLoader::WWWRequestCoroutine(url, std::move(head), type);
      });
}

void RegisterPool() {
  using Pool::PrefabPool;
  ClassBuilder<PrefabPool>("Vantor.Pool.PrefabPool")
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
      .Static("MarkRemove", [](const std::string& key) { return PrefabPool::MarkRemove(key); })
      .Static("ClearCacheImmediate", [](const std::string& key) { return PrefabPool::ClearCacheImmediate(key); })
      .Static("GCCollect", [](int segment) { PrefabPool::GCCollect(static_cast<std::uint8_t>(std::clamp(segment, 0, 255))); })
      .Static("ClearAllCache", [] { PrefabPool::ClearAllCache(); })
      .Static("Clear", [] { PrefabPool::Clear(); });
  ClassBuilder<Pool::PrefabCacheType>("Vantor.Pool.PrefabCacheType")
      .Base<engine::Component>()
      .Property("type", [](const Pool::PrefabCacheType& c) { return static_cast<int>(c.type); },
                [](Pool::PrefabCacheType& c, int value) {
                  c.type = static_cast<Pool::PrefabCacheType::TypeEnum>(std::clamp(value, 0, 8));
                });
  ClassBuilder<Pool::AutoStoreCache>("Vantor.Pool.AutoStoreCache").Base<engine::Component>();
  ClassBuilder<Pool::VantorProfiler>("Vantor.Pool.VantorProfiler")
      .Static("GetTotalAllocatedMemory", [] { return Pool::VantorProfiler::GetTotalAllocatedMemory(); })
      .StaticProperty("IsMemoryWarning", [] { return Pool::VantorProfiler::IsMemoryWarning(); });
}

void RegisterDiagnostics() {
  // Scripts reach the upload as TLogger.UploadLog, which the foundation forwards here.
  SetTLoggerUploadExport([](const std::string& appid, const std::string& appkey, const std::string& url,
                            script::LuaFunction onComplete) {
    Callback done;
    if (onComplete) done = [onComplete](CRequest* req) { onComplete.Call(req); };
    TLoggerUpload::UploadLog(appid, appkey, url, std::move(done));
  });
  ClassBuilder<ABLoadTest>("Vantor.Loader.ABLoadTest").Base<engine::Component>().Field("assetName", &ABLoadTest::assetName);
}

}  // namespace

void RegisterFormClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (engine::ClassOfOrNull<WWWForm>()) return;
    ClassBuilder<WWWForm>("WWWForm")
        .Constructor<>()
        .Method("AddField", [](WWWForm& f, const std::string& name, const std::string& value) { f.AddField(name, value); })
        .Method("AddField", [](WWWForm& f, const std::string& name, int value) { f.AddField(name, value); })
        .Method("AddBinaryData", [](WWWForm& f, const std::string& name, const std::vector<std::uint8_t>& bytes) {
          f.AddBinaryData(name, bytes);
        })
        .Method("AddBinaryData", [](WWWForm& f, const std::string& name, const std::vector<std::uint8_t>& bytes,
                                    const std::string& fileName) { f.AddBinaryData(name, bytes, fileName); })
        .Method("AddBinaryData", [](WWWForm& f, const std::string& name, const std::vector<std::uint8_t>& bytes,
                                    const std::string& fileName, const std::string& mimeType) {
          f.AddBinaryData(name, bytes, fileName, mimeType);
        });
  });
}

void RegisterLoaderCoreClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    script::RegisterEngineTypes();
    RegisterLoaderClasses();
    RegisterLocalizationExports();
    RegisterFormClass();
    RegisterOperations();
    RegisterGroups();
    RegisterLoader();
    RegisterPool();
    RegisterDiagnostics();
  });
}

}  // namespace Vantor::Loader
