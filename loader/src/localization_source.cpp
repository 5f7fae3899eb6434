/*
 * Gives Localization a function that fills a pooled CRequest from a table request. The table's two
 * callbacks are moved into the request, which reports either the data or the failure through them.
 */
#include "localization_source.h"

#include <memory>

#include "foundation/files/cutils.h"
#include "foundation/text/localization.h"
#include "loader/cache_manager.h"
#include "loader/resources_loader.h"
#include "loader/uri_group.h"

namespace Vantor::Loader::detail {

namespace {

void LoadTable(Localization::TableRequest table) {
  using Vantor::Utils::CUtils;
  auto bases = std::make_shared<UriGroup>();
  bases->Add(CUtils::realPersistentDataPath(), true);
  // The app content itself: on a cold start nothing is unpacked yet, and the tables ship unpacked.
  bases->Add(CUtils::realStreamingAssetsPath());

  CRequest* req = CRequest::Get();
  req->SetRelativeUrl(table.bundle);
  req->SetAssetName(table.assetName);
  req->SetAssetType(&LoadType::ForAsset(engine::AssetType::Bytes));
  req->SetUris(std::move(bases));
  req->OnComplete = [onLoaded = std::move(table.onLoaded)](CRequest* done) {
    // Read before onLoaded runs, so the unload does not depend on what the request holds
    // afterwards. When onLoaded returns false, the bundle is not unloaded here.
    const std::int32_t hash = done->keyHashCode();
    if (onLoaded(done->data)) CacheManager::Unload(hash);
  };
  req->OnEnd = [onFailed = std::move(table.onFailed)](CRequest*) { onFailed(); };
  ResourcesLoader::LoadAsset(req, false);
}

}  // namespace

void InstallLocalizationTableSource() { Localization::SetTableSource(&LoadTable); }

}  // namespace Vantor::Loader::detail
