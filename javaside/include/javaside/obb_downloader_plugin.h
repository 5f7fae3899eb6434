#pragma once
// "com.morvane.vexo.obb.ObbDownloaderPlugin": the expansion-file plug-in. It names where the platform
// keeps the app's main expansion file:
//   getExpansionFilePath -> "{external storage}/Android/obb/{package}/"
//   getMainOBBName       -> "main.{version code}.{package}.obb"
// and answers whether that file exists (isExistObb). Without an external storage folder both names are
// empty and no file exists. The runtime's `expansionFile` setting, when set, stands in for the file.
// Thread: any (the settings are fixed for the runtime's life).

#include <filesystem>
#include <string>

#include "javaside/java_object.h"

namespace javaside {

struct JavaRuntimeSettings;

class ObbDownloaderPlugin final : public JavaClass {
 public:
  static constexpr const char* kName = "com.morvane.vexo.obb.ObbDownloaderPlugin";
  explicit ObbDownloaderPlugin(const JavaRuntimeSettings& settings);

  static std::string ExpansionFolder(const JavaRuntimeSettings& settings);
  static std::string MainObbName(const JavaRuntimeSettings& settings);
  // The file whose existence counts: `expansionFile`, else folder + name (empty: none).
  static std::filesystem::path MainObbFile(const JavaRuntimeSettings& settings);
  static bool ExistsObb(const JavaRuntimeSettings& settings);
};

}  // namespace javaside
