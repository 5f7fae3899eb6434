/*
 * Puts the loader's static state back to its starting values, so that one test can't influence the
 * next.
 */
#include "loader/reset_for_tests.h"

#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/http_dns.h"
#include "loader/manifest_manager.h"
#include "loader/resources_loader.h"
#include "loader/uri_group.h"

namespace Vantor::Loader {

void ResetForTests() {
  CacheManager::ClearAll();
  ABDelayUnloadManager::removeDic().clear();
  ABDelayUnloadManager::delaySecondTime = 0;
  ManifestManager::Reset();
  ManifestManager::queueDownload = nullptr;
  UriGroup::SetUriList(nullptr);
  HttpDns::ClearDns();
  HttpDns::SetGetHttpDsnIp(nullptr);
  HttpDns::SetClock(nullptr);
  // These limits are plain public statics that a test may have changed, so they are written back
  // one by one.
  ResourcesLoader::asyncSize = ResourcesLoader::kDefaultAsyncSize;
  ResourcesLoader::maxLoading = ResourcesLoader::kDefaultMaxLoading;
  ResourcesLoader::bundleMax = ResourcesLoader::kDefaultBundleMax;
  ResourcesLoader::BundleLoadBreakMilliSeconds = ResourcesLoader::kDefaultBundleLoadBreakMilliSeconds;
  // The callbacks may have captured objects of the finished test; dropping them keeps later loads
  // from calling into those.
  ResourcesLoader::SetOnAllComplete(nullptr);
  ResourcesLoader::SetOnProgress(nullptr);
  ResourcesLoader::SetOnAssetBundleComplete(nullptr);
  ResourcesLoader::SetOnAssetBundleErr(nullptr);
  ResourcesLoader::SetStopwatchClock(nullptr);
}

}  // namespace Vantor::Loader
