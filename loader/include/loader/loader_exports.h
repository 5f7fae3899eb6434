#pragma once
// Registers the loader's classes with the type registry (after the foundation's, and so the engine's):
// the data-asset classes that content loads (the bundle index Vantor.Update.FileManifest with
// Vantor.Update.ABInfo, the settings assets Vantor.VantorSetting and Vantor.ZipConfigs) and the members
// scripts see: requests (Vantor.Loader.CRequest, LoadType, LoadingEventArg, UriGroup), the index and
// cache helpers (FileManifestOptions, CrcCheck, CacheManager, CountMananger, ABDelayUnloadManager,
// ManifestManager), the loader (Vantor.Loader.ResourcesLoader) and its operations, the form type
// (WWWForm), the object-template pool (Vantor.Pool.PrefabPool, PrefabCacheType, AutoStoreCache,
// VantorProfiler), the components ReferenceCount, ReferenceCountInfo and ABLoadTest; and it installs
// the sender of TLogger.UploadLog.
// Idempotent; call on the main thread before the first script state binds and before loading a
// bundle index.

namespace Vantor::Loader {

void RegisterLoaderExports();

}  // namespace Vantor::Loader
