// The loader's one list of its registered classes; each registration sits at the bottom of its class's
// own source file. It serves content loading (the stored fields of the data assets) and script export.

#include "loader/loader_exports.h"

#include <mutex>

#include "exported_classes.h"
#include "foundation/foundation_exports.h"

namespace Vantor::Loader {

void RegisterLoaderExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterFoundationExports();  // the engine's classes and the localisation scripts use beside the loader
    RegisterReferenceCount();
    RegisterReferenceCountInfo();
    RegisterLoadType();
    RegisterCRequest();
    RegisterLoadingEventArg();
    RegisterUriGroup();
    Update::RegisterABInfo();
    Update::RegisterFileManifest();
    Update::RegisterFileManifestOptions();
    Update::RegisterCrcCheck();
    RegisterVantorSetting();
    RegisterZipConfigs();
    RegisterCacheManager();
    RegisterCountMananger();
    RegisterABDelayUnloadManager();
    RegisterManifestManager();
    RegisterWWWForm();
    RegisterResourcesLoadOperation();
    RegisterAssetBundleLoadAssetOperation();
    RegisterHttpLoadOperation();
    RegisterBundleGroundQueue();
    RegisterResourcesLoader();
    Pool::RegisterPrefabPool();
    Pool::RegisterPrefabCacheType();
    Pool::RegisterAutoStoreCache();
    Pool::RegisterVantorProfiler();
    InstallTLoggerUpload();
    RegisterABLoadTest();
  });
}

}  // namespace Vantor::Loader
