// One registration per class, serving script export (and, for components, lookup by class name).

#include "loader/loader_core_exports.h"

#include <algorithm>
#include <mutex>

#include "engine/content/object_template.h"
#include "engine/type_builder.h"
#include "foundation/localization_exports.h"
#include "loader/ab_load_test.h"
#include "loader/loader_exports.h"
#include "loader/prefab_pool.h"
#include "loader/resources_loader.h"
#include "loader/tlogger_upload.h"
#include "loader/uri_group.h"
#include "loader/www_form.h"
#include "script/engine_exports.h"

namespace Vantor::Loader {

namespace {

using engine::ClassBuilder;
// Requests and progress records are system objects: they cross to scripts as shared handles that do
// not own them (a pooled request belongs to its pool; scripts copy what they keep inside the callback).
using SharedRequest = std::shared_ptr<CRequest>;
using ScriptCallback = std::function<void(SharedRequest)>;

SharedRequest Share(CRequest* req) { return SharedRequest(req, [](CRequest*) {}); }
std::shared_ptr<LoadingEventArg> Share(LoadingEventArg& e) { return std::shared_ptr<LoadingEventArg>(&e, [](LoadingEventArg*) {}); }

CRequest::Callback FromScript(ScriptCallback fn) {
  if (!fn) return nullptr;
  return [fn = std::move(fn)](CRequest* req) { fn(Share(req)); };
}

std::function<void(LoadingEventArg&)> ProgressFromScript(std::function<void(std::shared_ptr<LoadingEventArg>)> fn) {
  if (!fn) return nullptr;
  return [fn = std::move(fn)](LoadingEventArg& e) { fn(Share(e)); };
}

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

void RegisterLoader() {
  ClassBuilder<ResourcesLoader>("Vantor.Loader.ResourcesLoader")
      .Base<engine::Component>()
      .StaticField("asyncSize", &ResourcesLoader::asyncSize)
      .StaticField("maxLoading", &ResourcesLoader::maxLoading)
      .StaticField("bundleMax", &ResourcesLoader::bundleMax)
      .StaticField("BundleLoadBreakMilliSeconds", &ResourcesLoader::BundleLoadBreakMilliSeconds)
      .StaticProperty("instance", [] { return ResourcesLoader::instance(); })
      .Static("Initialize", [] { ResourcesLoader::Initialize(); })
      .Static("SetOnAllComplete", [](std::function<void()> fn) { ResourcesLoader::SetOnAllComplete(std::move(fn)); })
      .Static("SetOnProgress", [](std::function<void(std::shared_ptr<LoadingEventArg>)> fn) {
        ResourcesLoader::SetOnProgress(ProgressFromScript(std::move(fn)));
      })
      .Static("SetOnAssetBundleComplete", [](std::function<void(SharedRequest, engine::Bundle*)> fn) {
        if (!fn) return ResourcesLoader::SetOnAssetBundleComplete(nullptr);
        ResourcesLoader::SetOnAssetBundleComplete([fn](CRequest* req, engine::Bundle* b) { fn(Share(req), b); });
      })
      .Static("SetOnAssetBundleErr", [](ScriptCallback fn) { ResourcesLoader::SetOnAssetBundleErr(FromScript(std::move(fn))); })
      .Static("LoadLuaTable",
              [](const std::vector<SharedRequest>& reqs, std::function<void(bool)> groupCompleteFn,
                 std::function<void(std::shared_ptr<LoadingEventArg>)> groupProgressFn, int priority) {
                std::vector<CRequest*> list;
                for (const SharedRequest& r : reqs) list.push_back(r.get());
                ResourcesLoader::LoadGroup(list, std::move(groupCompleteFn), ProgressFromScript(std::move(groupProgressFn)),
                                           priority);
              })
      .Static("LoadAsset", [](const std::string& abName, const std::string& assetName, const std::shared_ptr<LoadType>& type,
                              ScriptCallback onComplete, ScriptCallback onEnd, int priority) {
        ResourcesLoader::LoadAsset(abName, assetName, type.get(), FromScript(std::move(onComplete)), FromScript(std::move(onEnd)),
                                   priority);
      })
      .Static("LoadAsset", [](const SharedRequest& req, bool coroutine) { return ResourcesLoader::LoadAsset(req.get(), coroutine); })
      .Static("LoadAssetCoroutine", [](const std::string& abName, const std::string& assetName, const std::shared_ptr<LoadType>& type,
                                       int priority) {
        return ResourcesLoader::LoadAssetCoroutine(abName, assetName, type.get(), priority);
      })
      .Static("HttpRequest", [](const std::string& url, engine::Variant head, const std::shared_ptr<LoadType>& type,
                                ScriptCallback onComplete, ScriptCallback onEnd, std::shared_ptr<UriGroup> uris) {
        return ResourcesLoader::HttpRequest(url, std::move(head), type.get(), FromScript(std::move(onComplete)),
                                            FromScript(std::move(onEnd)), std::move(uris));
      })
      .Static("HttpRequest", [](const SharedRequest& req, bool coroutine) { return ResourcesLoader::HttpRequest(req.get(), coroutine); })
      .Static("HttpRequestCoroutine", [](const std::string& url, engine::Variant head, const std::shared_ptr<LoadType>& type) {
        return ResourcesLoader::HttpRequestCoroutine(url, std::move(head), type.get());
      })
      .Static("WWWRequest", [](const std::string& url, engine::Variant head, const std::shared_ptr<LoadType>& type,
                               ScriptCallback onComplete, ScriptCallback onEnd, std::shared_ptr<UriGroup> uris) {
        return ResourcesLoader::WWWRequest(url, std::move(head), type.get(), FromScript(std::move(onComplete)),
                                           FromScript(std::move(onEnd)), std::move(uris));
      })
      .Static("WWWRequest", [](const SharedRequest& req, bool coroutine) { return ResourcesLoader::WWWRequest(req.get(), coroutine); })
      .Static("WWWRequestCoroutine", [](const std::string& url, engine::Variant head, const std::shared_ptr<LoadType>& type) {
        return ResourcesLoader::WWWRequestCoroutine(url, std::move(head), type.get());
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
      .Static("Get", [](const std::string& key) { return static_cast<engine::Object*>(PrefabPool::Get(key)); })
      .Static("ContainsKey", [](const std::string& key) { return PrefabPool::ContainsKey(key); })
      .Static("GetCache", [](const std::string& key) { return PrefabPool::GetCache(key); })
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
  ClassBuilder<TLoggerUpload>("Vantor.Loader.TLoggerUpload")
      .Static("UploadLog", [](const std::string& appid, const std::string& appkey, const std::string& url,
                              ScriptCallback onComplete) {
        TLoggerUpload::UploadLog(appid, appkey, url, FromScript(std::move(onComplete)));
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
    RegisterLoader();
    RegisterPool();
    RegisterDiagnostics();
  });
}

}  // namespace Vantor::Loader
