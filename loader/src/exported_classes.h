#pragma once
// The loader's classes as the type registry knows them: one Register<Class>() at the bottom of each
// class's own source file, listed in order by RegisterLoaderExports (loader_exports.cpp). Each runs
// once; only that list calls them (and RegisterWWWForm also the first form head).

namespace Vantor {

void RegisterVantorSetting();
void RegisterZipConfigs();

namespace Update {
void RegisterABInfo();
void RegisterFileManifest();
void RegisterFileManifestOptions();
void RegisterCrcCheck();
}  // namespace Update

namespace Loader {
void RegisterReferenceCount();
void RegisterReferenceCountInfo();
void RegisterLoadType();
void RegisterCRequest();
void RegisterLoadingEventArg();
void RegisterUriGroup();
void RegisterCacheManager();
void RegisterCountMananger();
void RegisterABDelayUnloadManager();
void RegisterManifestManager();
// Idempotent of its own.
void RegisterWWWForm();
void RegisterResourcesLoadOperation();
void RegisterAssetBundleLoadAssetOperation();
void RegisterHttpLoadOperation();
void RegisterBundleGroundQueue();
void RegisterResourcesLoader();
void RegisterABLoadTest();
// Not a class: hands TLogger.UploadLog its sender (the foundation sits below the loader's HTTP).
void InstallTLoggerUpload();
}  // namespace Loader

namespace Pool {
void RegisterPrefabPool();
void RegisterPrefabCacheType();
void RegisterAutoStoreCache();
void RegisterVantorProfiler();
}  // namespace Pool

}  // namespace Vantor
