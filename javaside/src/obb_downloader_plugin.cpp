#include "javaside/obb_downloader_plugin.h"

#include <system_error>

#include "javaside/java_runtime.h"

namespace javaside {

ObbDownloaderPlugin::ObbDownloaderPlugin(const JavaRuntimeSettings& settings) : JavaClass(kName) {
  // The runtime outlives its classes, so its settings may be read from any call.
  const JavaRuntimeSettings* fixed = &settings;
  DefineStatic("getExpansionFilePath", JavaType::String, {},
               [fixed](const JavaArgs&) { return JavaValue::String(ExpansionFolder(*fixed)); });
  DefineStatic("getMainOBBName", JavaType::String, {},
               [fixed](const JavaArgs&) { return JavaValue::String(MainObbName(*fixed)); });
  DefineStatic("isExistObb", JavaType::Boolean, {},
               [fixed](const JavaArgs&) { return JavaValue::Boolean(ExistsObb(*fixed)); });
}

std::string ObbDownloaderPlugin::ExpansionFolder(const JavaRuntimeSettings& settings) {
  if (settings.externalStorage.empty()) return {};
  return settings.externalStorage.string() + "/Android/obb/" + settings.packageName + "/";
}

std::string ObbDownloaderPlugin::MainObbName(const JavaRuntimeSettings& settings) {
  if (settings.externalStorage.empty()) return {};
  return "main." + std::to_string(settings.versionCode) + "." + settings.packageName + ".obb";
}

std::filesystem::path ObbDownloaderPlugin::MainObbFile(const JavaRuntimeSettings& settings) {
  if (!settings.expansionFile.empty()) return settings.expansionFile;
  if (settings.externalStorage.empty()) return {};
  return ExpansionFolder(settings) + MainObbName(settings);
}

bool ObbDownloaderPlugin::ExistsObb(const JavaRuntimeSettings& settings) {
  const std::filesystem::path file = MainObbFile(settings);
  std::error_code error;
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

}  // namespace javaside
