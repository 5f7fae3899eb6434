// One registration per class: it serves content loading (the stored fields of the data assets) and
// script export (the members scripts see).
#include "loader/loader_exports.h"

#include "engine/content/data_asset.h"
#include "engine/core/type_builder.h"
#include "script/engine_exports.h"
#include "loader/bundle_ground_queue.h"
#include "loader/c_request.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/file_manifest.h"
#include "loader/manifest_manager.h"
#include "loader/reference_count.h"
#include "loader/uri_group.h"
#include "loader/vantor_setting.h"
#include "script_progress.h"

namespace Vantor::Loader {
namespace {

using Update::ABInfo;
using Update::FileManifest;
using Update::FileManifestOptions;

void RegisterIndex() {
  engine::ClassBuilder<ABInfo>("Vantor.Update.ABInfo")
      .Constructor<>()
      .Constructor<std::string, std::uint32_t, std::uint32_t, std::int32_t>()
      .Field("crc32", &ABInfo::crc32)
      .Field("size", &ABInfo::size)
      .Field("priority", &ABInfo::priority)
      .Field("abName", &ABInfo::abName)
      .Property("dependencies", &ABInfo::GetDependencies, &ABInfo::SetDependencies)
      .Method("Clone", &ABInfo::Clone)
      .Method("ToString", &ABInfo::ToString);

  engine::ClassBuilder<FileManifest>("Vantor.Update.FileManifest")
      .Constructor<>()
      // Stored data that scripts must not see: a script's list would not be the one indexed.
      .ContentProperty("allAbInfo", &FileManifest::allAbInfo,
                       [](FileManifest& m, std::vector<std::shared_ptr<ABInfo>> list) { m.SetAllAbInfo(std::move(list)); })
      .ContentField("allAssetBundlesWithVariant", &FileManifest::allAssetBundlesWithVariant)
      .Field("appNumVersion", &FileManifest::appNumVersion)
      .Field("crc32", &FileManifest::crc32)
      .Field("hasFirstLoad", &FileManifest::hasFirstLoad)
      .Property("Count", &FileManifest::Count)
      .Method("CheckABIsDone", [](const FileManifest& m, const std::string& name) { return m.CheckABIsDone(name); })
      .Method("AppendFileManifest", [](FileManifest& m, const std::shared_ptr<FileManifest>& other) {
        if (other) m.AppendFileManifest(*other);
      })
      .Method("GetVariants", [](const FileManifest& m, const std::string& base) {
        std::vector<std::string> names;
        if (const auto* list = m.GetVariants(base)) {
          for (const auto& v : *list) names.push_back(v.fullName);
        }
        return names;
      })
      .Method("GetAllDependencies", [](const FileManifest& m, const std::string& n) { return m.GetAllDependencies(n); })
      .Method("GetDirectDependencies", [](const FileManifest& m, const std::string& n) { return m.GetDirectDependencies(n); })
      .Method("Clear", &FileManifest::Clear);
  engine::SetDataAssetAfterLoad(engine::ClassOf<FileManifest>(),
                                [](void* p) { static_cast<FileManifest*>(p)->OnAfterDeserialize(); });

  engine::ClassBuilder<FileManifestOptions>("Vantor.Update.FileManifestOptions")
      .Constant("StreamingAssetsPriority", FileManifestOptions::StreamingAssetsPriority)
      .Constant("FirstLoadPriority", FileManifestOptions::FirstLoadPriority)
      .Constant("AutoHotPriority", FileManifestOptions::AutoHotPriority)
      .Constant("UserPriority", FileManifestOptions::UserPriority)
      .Constant("ManualPriority", FileManifestOptions::ManualPriority);

  engine::ClassBuilder<Update::CrcCheck>("Vantor.Update.CrcCheck")
      .Static("CheckUriCrc", [](CRequest* req) { return req && Update::CrcCheck::CheckUriCrc(req); })
      .Static("GetLocalFileCrc", [](const std::string& path) {
        std::uint32_t length = 0;
        std::uint32_t crc = Update::CrcCheck::GetLocalFileCrc(path, length);
        return std::make_pair(crc, length);
      });
}

void RegisterSettings() {
  engine::ClassBuilder<VantorSetting>("Vantor.VantorSetting")
      .Constructor<>()
      .Field("imsdkVerHost", &VantorSetting::imsdkVerHost)
      .Field("msdkVerHost", &VantorSetting::msdkVerHost)
      .Field("httpVerHostRelease", &VantorSetting::httpVerHostRelease)
      .Field("httpVerHostDev", &VantorSetting::httpVerHostDev)
      .Field("inclusionVariants", &VantorSetting::inclusionVariants)
      .Field("allVariants", &VantorSetting::allVariants)
      .Property("httpVerHost", [](const VantorSetting& s) { return s.httpVerHost(); })
      .StaticProperty("spliteExtensionFolder", [] { return VantorSetting::spliteExtensionFolder; })
      .StaticProperty("compressStreamingAssets", [] { return VantorSetting::compressStreamingAssets; })
      .StaticProperty("appendCrcToFile", [] { return VantorSetting::appendCrcToFile; })
      .StaticProperty("backupResType", [] { return static_cast<int>(VantorSetting::backupResType); })
      .StaticProperty("instance", [] { return VantorSetting::instance(); })
      .Method("AddVariant", &VantorSetting::AddVariant)
      .Method("ContainsVariant", &VantorSetting::ContainsVariant);
  // Content only: scripts never look at it.
  engine::ClassBuilder<ZipConfigs>("Vantor.ZipConfigs").Constructor<>().Field("zipFiles", &ZipConfigs::zipFiles);
}

void RegisterCache() {
  engine::ClassBuilder<CacheManager>("Vantor.Loader.CacheManager")
      .StaticProperty("Typeof_String", [] { return &CacheManager::Typeof_String; })
      .StaticProperty("Typeof_Bytes", [] { return &CacheManager::Typeof_Bytes; })
      .StaticProperty("Typeof_AssetBundle", [] { return &CacheManager::Typeof_AssetBundle; })
      .StaticProperty("Typeof_ABScene", [] { return &CacheManager::Typeof_ABScene; })
      .StaticProperty("Typeof_ABAllAssets", [] { return &CacheManager::Typeof_ABAllAssets; })
      .StaticProperty("Typeof_AudioClip", [] { return &CacheManager::Typeof_AudioClip(); })
      .StaticProperty("Typeof_Texture2D", [] { return &CacheManager::Typeof_Texture2D(); })
      .StaticProperty("Typeof_Object", [] { return &CacheManager::Typeof_Object(); })
      .Static("ClearDelay", [](const std::string& name) { CacheManager::ClearDelay(name); })
      .Static("ClearDelay", [](std::int32_t hash) { CacheManager::ClearDelay(hash); })
      .Static("UnloadCacheFalse", [](const std::string& name) { return CacheManager::UnloadCacheFalse(name); })
      .Static("UnloadCacheFalse", [](std::int32_t hash) { return CacheManager::UnloadCacheFalse(hash); })
      .Static("UnloadDependenciesCacheFalse", [](const std::string& n) { return CacheManager::UnloadDependenciesCacheFalse(n); })
      .Static("UnloadDependenciesCacheFalse", [](std::int32_t h) { return CacheManager::UnloadDependenciesCacheFalse(h); })
      .Static("Unload", [](const std::string& key) { return CacheManager::Unload(key); })
      .Static("Unload", [](std::int32_t hash) { return CacheManager::Unload(hash); })
      .Static("Contains", [](const std::string& key) { return CacheManager::Contains(key); })
      .Static("Contains", [](std::int32_t hash) { return CacheManager::Contains(hash); })
      .Static("ClearAll", [] { CacheManager::ClearAll(); });
  engine::ClassBuilder<CountMananger>("Vantor.Loader.CountMananger")
      .Static("Add", [](const std::string& key) { return CountMananger::Add(key); })
      .Static("Add", [](std::int32_t hash) { return CountMananger::Add(hash); })
      .Static("Subtract", [](const std::string& key) { return CountMananger::Subtract(key); })
      .Static("Subtract", [](std::int32_t hash) { return CountMananger::Subtract(hash); });
  engine::ClassBuilder<ABDelayUnloadManager>("Vantor.Loader.ABDelayUnloadManager")
      .StaticField("delaySecondTime", &ABDelayUnloadManager::delaySecondTime);
}

void RegisterManifestManager() {
  engine::ClassBuilder<ManifestManager>("Vantor.Loader.ManifestManager")
      .StaticProperty("fileManifest", [] { return ManifestManager::fileManifest; },
                      [](std::shared_ptr<FileManifest> m) { ManifestManager::fileManifest = std::move(m); })
      .StaticProperty("updateFileManifest", [] { return ManifestManager::updateFileManifest; },
                      [](std::shared_ptr<FileManifest> m) { ManifestManager::updateFileManifest = std::move(m); })
      .StaticField("bundlesWithVariant", &ManifestManager::bundlesWithVariant)
      .StaticProperty("ActiveVariants", [] { return ManifestManager::ActiveVariants(); },
                      [](std::vector<std::string> v) { ManifestManager::SetActiveVariants(std::move(v)); })
      .Static("LoadFileManifest", [] { ManifestManager::LoadFileManifest({}); })
      .Static("LoadFileManifest", [](std::function<void()> onComplete) { ManifestManager::LoadFileManifest(onComplete); })
      .Static("LoadUpdateFileManifest", [] { ManifestManager::LoadUpdateFileManifest({}); })
      .Static("LoadUpdateFileManifest",
              [](std::function<void()> onComplete) { ManifestManager::LoadUpdateFileManifest(onComplete); })
      .Static("CheckClearCacheFiles", [](detail::ScriptProgress onProgress, std::function<void()> onComplete) {
        ManifestManager::CheckClearCacheFiles(detail::ProgressFromScript(std::move(onProgress)), std::move(onComplete));
      })
      .Static("CheckIsInFileManifest", [](const std::string& n) { return ManifestManager::CheckIsInFileManifest(n); })
      .Static("GetVariantName", [](const std::string& n) { return ManifestManager::GetVariantName(n); })
      .Static("CheckABIsDone", [](const std::string& n) { return ManifestManager::CheckABIsDone(n); })
      .Static("CheckNeedUncompressStreamingAssets", []() { return ManifestManager::CheckNeedUncompressStreamingAssets(); })
      .Static("CompleteUncompressStreamingAssets", []() { ManifestManager::CompleteUncompressStreamingAssets(); })
      .Static("CheckFirstLoad", []() { return ManifestManager::CheckFirstLoad(); })
      .Static("FinishFirstLoad", []() { ManifestManager::FinishFirstLoad(); })
      .Static("CheckNeedBackgroundLoad", []() { return ManifestManager::CheckNeedBackgroundLoad(); })
      .Static("FinishBackgroundLoad", []() { ManifestManager::FinishBackgroundLoad(); })
      .Static("CheckNeedExtensionsFolder", [](const std::string& f) { return ManifestManager::CheckNeedExtensionsFolder(f); })
      .Static("FinishExtensionsFolder", [](const std::string& f) { ManifestManager::FinishExtensionsFolder(f); });
}

// Downloaded bytes reach a script hook as a Lua string.
using ScriptWWWComplete = std::function<void(CRequest*, std::string)>;

UriGroup::WWWComplete WWWCompleteFromScript(ScriptWWWComplete fn) {
  if (!fn) return nullptr;
  return [fn = std::move(fn)](CRequest* req, Vantor::ByteView bytes) { fn(req, Vantor::ToText(bytes)); };
}

void RegisterRequests() {
  engine::ClassBuilder<LoadType>("Vantor.Loader.LoadType")
      .Property("name", [](const LoadType& t) { return std::string(t.name); });

  using Req = CRequest;
  engine::ClassBuilder<CRequest>("Vantor.Loader.CRequest")
      .Constructor([] { return std::make_shared<CRequest>(); })
      .Static("Get", [] { return CRequest::Get(); })
      .Static("Create", [](const std::string& url, const std::string& asset, const LoadType* type,
                           CRequest::Callback onComp, CRequest::Callback onEnd, engine::Variant head,
                           std::optional<bool> async) {
        return CRequest::Create(url, asset, type, std::move(onComp), std::move(onEnd), std::move(head),
                                async.value_or(true));
      })
      .Static("Release", [](CRequest* r) { if (r && r->pool()) CRequest::Release(r); })
      .Static("CheckNeedUriGroup", [](const std::string& url) { return CRequest::CheckNeedUriGroup(url); })
      .Static("GetURL", [](CRequest* r) { return r ? CRequest::GetURL(*r) : std::string(); })
      .Static("GetUDKeyURL", [](CRequest* r) { return r ? CRequest::GetUDKeyURL(*r) : std::string(); })
      .Method("ReleaseToPool", [](Req& r) { r.ReleaseToPool(); })
      .Method("Dispose", [](Req& r) { r.Dispose(); })
      .Method("DispatchComplete", [](Req& r) { r.DispatchComplete(); })
      .Method("DispatchEnd", [](Req& r) { r.DispatchEnd(); })
      .Method("ClearOverride", [](Req& r) { r.ClearOverride(); })
      .Property("relativeUrl", [](const Req& r) { return r.relativeUrl(); },
                [](Req& r, const std::string& v) { r.SetRelativeUrl(v); })
      .Property("assetBundleName", [](Req& r) { return r.assetBundleName(); })
      .Property("assetName", [](Req& r) { return r.assetName(); }, [](Req& r, const std::string& v) { r.SetAssetName(v); })
      .Property("assetType", [](Req& r) { return r.assetType(); }, [](Req& r, const LoadType* t) { r.SetAssetType(t); })
      .Property("isShared", [](const Req& r) { return r.isShared(); })
      .Property("overrideUrl", [](const Req& r) { return r.overrideUrl(); })
      .Property("overrideHost", [](const Req& r) { return r.overrideHost(); })
      .Property("error", [](const Req& r) { return r.error(); })
      .Property("uri", [](Req& r) { return r.uri().text; })
      .Property("url", [](Req& r) { return r.url(); })
      .Property("key", [](Req& r) { return r.key(); })
      .Property("keyHashCode", [](Req& r) { return r.keyHashCode(); })
      .Property("udKey", [](Req& r) { return r.udKey(); },
                [](Req& r, std::optional<std::string> v) { r.SetUdKey(v ? std::optional<std::string_view>(*v) : std::nullopt); })
      .Property("udAssetKey", [](Req& r) { return r.udAssetKey(); },
                [](Req& r, std::optional<std::string> v) { r.SetUdAssetKey(v ? std::optional<std::string_view>(*v) : std::nullopt); })
      .Property("uris", [](const Req& r) { return r.uris(); }, [](Req& r, std::shared_ptr<UriGroup> g) { r.SetUris(std::move(g)); })
      .Field("head", &CRequest::head)
      .Field("data", &CRequest::data)
      .Field("userData", &CRequest::userData)
      .Field("OnEnd", &CRequest::OnEnd)
      .Field("OnComplete", &CRequest::OnComplete)
      .Field("async", &CRequest::async)
      .Field("priority", &CRequest::priority)
      .Field("index", &CRequest::index)
      .Field("isAdditive", &CRequest::isAdditive)
      .Method("GetHeader", [](const Req& r, const std::string& name) {
        auto it = r.headers.find(name);
        return it == r.headers.end() ? std::string() : it->second;
      })
      .Method("SetHeader", [](Req& r, const std::string& name, const std::string& value) { r.headers[name] = value; })
      .Method("GetResponseHeader", [](const Req& r, const std::string& name) {
        auto it = r.responseHeaders.find(name);
        return it == r.responseHeaders.end() ? std::string() : it->second;
      });

  engine::ClassBuilder<LoadingEventArg>("Vantor.Loader.LoadingEventArg")
      .Constructor<>()
      .Constructor<std::int64_t, std::int64_t, engine::Variant>()
      .Property("ProgressPercentage", &LoadingEventArg::ProgressPercentage)
      .Property("UserState", [](const LoadingEventArg& e) { return e.UserState(); })
      .Property("target", [](const LoadingEventArg& e) { return e.target(); },
                [](LoadingEventArg& e, engine::Variant v) { e.SetTarget(std::move(v)); })
      .Property("total", &LoadingEventArg::total, &LoadingEventArg::SetTotal)
      .Property("current", &LoadingEventArg::current, &LoadingEventArg::SetCurrent)
      .Field("progress", &LoadingEventArg::progress);

  engine::ClassBuilder<UriGroup>("Vantor.Loader.UriGroup")
      .Constructor([] { return std::make_shared<UriGroup>(); })
      .Method("Add", [](UriGroup& g, std::string uri) { return g.Add(std::move(uri)); })
      .Method("Add", [](UriGroup& g, std::string uri, bool crc) { return g.Add(std::move(uri), crc); })
      .Method("Add", [](UriGroup& g, std::string uri, bool crc, bool www, bool over) {
        return g.Add(std::move(uri), crc, www, over);
      })
      // With script hooks: a completion hook (request, bytes), a CRC check (request) -> bool and a URL
      // override (request) -> string; a nil one is not registered.
      .Method("Add", [](UriGroup& g, std::string uri, ScriptWWWComplete onComplete, UriGroup::CrcCheck crcCheck) {
        return g.Add(std::move(uri), WWWCompleteFromScript(std::move(onComplete)), std::move(crcCheck));
      })
      .Method("Add", [](UriGroup& g, std::string uri, ScriptWWWComplete onComplete, UriGroup::CrcCheck crcCheck,
                        UriGroup::OverrideUrl overrideUrl) {
        return g.Add(std::move(uri), WWWCompleteFromScript(std::move(onComplete)), std::move(crcCheck),
                     std::move(overrideUrl));
      })
      .Method("CheckUriCrc", [](const UriGroup& g, CRequest* r) { return r && g.CheckUriCrc(r); })
      .Method("GetUri", &UriGroup::GetUri)
      .Method("Clear", &UriGroup::Clear)
      .Property("count", &UriGroup::count)
      .StaticProperty("uriList", [] { return UriGroup::uriList(); },
                      [](std::shared_ptr<UriGroup> g) { UriGroup::SetUriList(std::move(g)); })
      .Static("CheckResolveHost", [](CRequest* r) { return r && UriGroup::CheckResolveHost(r); })
      .Static("CheckAndSetNextUriGroup", [](CRequest* r) { return r && UriGroup::CheckAndSetNextUriGroup(r); })
      .Static("CheckRequestCurrentIndexCrc", [](CRequest* r) { return !r || UriGroup::CheckRequestCurrentIndexCrc(r); })
      .Static("CheckWWWComplete", [](CRequest* r, const std::string& bytes) {
        if (r) UriGroup::CheckWWWComplete(r, Vantor::AsBytes(bytes));
      })
      .Static("SaveWWWFileToPersistent", [](CRequest* r, const std::string& bytes) {
        if (r) UriGroup::SaveWWWFileToPersistent(r, Vantor::AsBytes(bytes));
      })
      .Static("OverrideRequestUrlByCrc", [](CRequest* r) { return r ? UriGroup::OverrideRequestUrlByCrc(r) : std::string(); });
}

void RegisterComponents() {
  engine::ClassBuilder<ReferenceCount>("Vantor.Loader.ReferenceCount")
      .Base<engine::Component>()
      .Field("assetbundle", &ReferenceCount::assetbundle)
      .Field("assetHashCode", &ReferenceCount::assetHashCode);
  engine::ClassBuilder<ReferenceCountInfo>("Vantor.Loader.ReferenceCountInfo")
      .Base<engine::Component>()
      .Field("info", &ReferenceCountInfo::info);
}

}  // namespace

void RegisterLoaderClasses() {
  if (engine::ClassOfOrNull<FileManifest>()) return;
  script::RegisterEngineTypes();  // the engine bases (Component) come first
  RegisterComponents();
  RegisterRequests();
  RegisterIndex();
  RegisterSettings();
  RegisterCache();
  RegisterManifestManager();
}

}  // namespace Vantor::Loader
