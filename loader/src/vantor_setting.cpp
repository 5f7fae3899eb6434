#include "loader/vantor_setting.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/bundle.h"
#include "engine/content/content_error.h"
#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/files/cutils.h"

namespace Vantor {
namespace {

std::shared_ptr<VantorSetting>& Slot() {
  static std::shared_ptr<VantorSetting> setting;
  return setting;
}
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

std::shared_ptr<void> LoadBuiltInDataAsset(const std::string& assetName, const std::string& className) {
  using Vantor::Utils::CUtils;
  std::string path = CUtils::PathCombine(CUtils::realStreamingAssetsPath(), CUtils::GetRightFileName(assetName + ".u3d"));
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return nullptr;
  std::shared_ptr<void> found;
  try {
    engine::Bundle* bundle = engine::Bundle::OpenFile(path);
    auto* data = bundle->LoadAsset<engine::DataAsset>(assetName, engine::AssetType::DataAsset);
    if (data && data->Class().FullName() == className) found = data->Instance();
    bundle->Unload(false);
  } catch (const engine::ContentError& e) {
    engine::Log::Error(e.what());
  }
  return found;
}

std::shared_ptr<VantorSetting> VantorSetting::instance() {
  if (!Loaded()) Reload();
  return Slot();
}

void VantorSetting::SetInstance(std::shared_ptr<VantorSetting> setting) {
  Slot() = std::move(setting);
  Loaded() = true;
}

void VantorSetting::Reload() {
  Loaded() = true;
  Slot() = std::static_pointer_cast<VantorSetting>(LoadBuiltInDataAsset("vantorsetting", "Vantor.VantorSetting"));
}

void VantorSetting::AddVariant(const std::string& key) {
  if (!ContainsVariant(key)) allVariants.push_back(key);
}

bool VantorSetting::ContainsVariant(const std::string& key) const {
  return std::find(allVariants.begin(), allVariants.end(), key) != allVariants.end();
}

std::shared_ptr<ZipConfigs> ZipConfigs::Load() {
  return std::static_pointer_cast<ZipConfigs>(LoadBuiltInDataAsset("zip_file_list", "Vantor.ZipConfigs"));
}

void RegisterVantorSetting() {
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
}

// Content only: scripts never look at it.
void RegisterZipConfigs() {
  engine::ClassBuilder<ZipConfigs>("Vantor.ZipConfigs").Constructor<>().Field("zipFiles", &ZipConfigs::zipFiles);
}

}  // namespace Vantor
