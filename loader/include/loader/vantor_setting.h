#pragma once
// VantorSetting: the framework's settings asset, a data asset loaded once from the built-in content
// under the name "vantorsetting" (null when missing). ZipConfigs: a second settings asset
// ("zip_file_list") that nothing reads.
//
// Built-in resources are the bundle files of the app-content folder; the settings are looked up as
// the data asset of that name in the bundle of the same name ("vantorsetting.u3d", hashed), which
// start-up or a test supplies.
//
// Thread: main thread only.

#include <memory>
#include <string>
#include <vector>

namespace Vantor {

enum class CopyResType { OneResFolder = 0, VerResFolder = 1 };

class VantorSetting {
 public:
  // The loaded settings (loaded on first read; null when the resource is missing).
  static std::shared_ptr<VantorSetting> instance();
  static void SetInstance(std::shared_ptr<VantorSetting> setting);
  // Loads "vantorsetting" from the built-in content again.
  static void Reload();

  void AddVariant(const std::string& key);
  bool ContainsVariant(const std::string& key) const;

  static constexpr bool spliteExtensionFolder = false;
  static constexpr bool compressStreamingAssets = true;
  static constexpr bool appendCrcToFile = false;
  static constexpr CopyResType backupResType = CopyResType::VerResFolder;
  const std::string& httpVerHost() const { return httpVerHostRelease; }

  std::string imsdkVerHost;
  std::string msdkVerHost;
  std::string httpVerHostRelease;
  std::string httpVerHostDev;
  std::vector<std::string> inclusionVariants;
  std::vector<std::string> allVariants;
};

class ZipConfigs {
 public:
  static std::shared_ptr<ZipConfigs> Load();
  const std::vector<std::string>* GetZipFiles() const { return &zipFiles; }
  std::vector<std::string> zipFiles;
};

// The first data asset of class T named `assetName` in the built-in bundle of the same name, or null.
std::shared_ptr<void> LoadBuiltInDataAsset(const std::string& assetName, const std::string& className);

}  // namespace Vantor
