/*
 * Turns a package folder's app.json into an AppPackage or one line of error text, and works out
 * the default data folder. The small readers check a value's type and range as they fetch it and
 * throw PackageError when it does not fit. ReadAppPackage catches that, along with the JSON
 * library's own exceptions, and puts the file's path in front of the text. Its caller therefore
 * tests result.package rather than catching parse errors.
 */
#include "app_package.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Vantor::App {

namespace {

using Json = nlohmann::json;

struct PackageError {
  std::string text;
};

// The fallback is for an absent key only: a key present with null or a number throws. An empty
// string passes even when required is true, so a caller that needs content has to test for it.
std::string Text(const Json& object, const char* key, bool required, const std::string& fallback = {}) {
  const auto found = object.find(key);
  if (found == object.end()) {
    if (required) throw PackageError{std::string("missing \"") + key + "\""};
    return fallback;
  }
  if (!found->is_string()) throw PackageError{std::string("\"") + key + "\" must be a string"};
  return found->get<std::string>();
}

int Integer(const Json& object, const char* key, int fallback, int min, int max) {
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  // The type test comes first because get would throw on a non-number, and the range is compared
  // as long long before narrowing to int. 3.0 is stored as floating point, so it is refused like
  // 3.5.
  if (!found->is_number_integer() || found->get<long long>() < min || found->get<long long>() > max)
    throw PackageError{std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max)};
  return found->get<int>();
}

Platform::PlatformConfig ReadPlatformConfig(const Json& object) {
  Platform::PlatformConfig config;
  // find on a JSON value that is not an object just answers end(), so without this test
  // "PlatformConfig": 5 would quietly yield the defaults.
  if (!object.is_object()) throw PackageError{"\"PlatformConfig\" must be an object"};
  // The field's current value is passed as the fallback, which is how a key left out keeps its
  // default.
  const auto text = [&object](const char* key, std::string& field) { field = Text(object, key, false, field); };
  text("partnerHost", config.partnerHost);
  text("partnerGameId", config.partnerGameId);
  text("statsHost", config.statsHost);
  text("reportAppId", config.reportAppId);
  text("attributionAppToken", config.attributionAppToken);
  text("crashReportAppIdAndroid", config.crashReportAppIdAndroid);
  text("crashReportAppIdIos", config.crashReportAppIdIos);
  text("analyticsAppId", config.analyticsAppId);
  config.partnerPort = Integer(object, "partnerPort", config.partnerPort, 1, 65535);
  config.statsPort = Integer(object, "statsPort", config.statsPort, 1, 65535);
  return config;
}

}  // namespace

AppPackageResult ReadAppPackage(const std::string& folder) {
  const std::string file = folder + "/app.json";
  AppPackageResult result;
  std::ifstream in(file);
  if (!in) {
    result.error = "cannot read " + file;
    return result;
  }
  try {
    const Json root = Json::parse(in);
    if (!root.is_object()) throw PackageError{"the file must hold an object"};
    AppPackage package;
    package.folder = folder;
    package.identifier = Text(root, "identifier", true);
    package.version = Text(root, "version", true);
    package.versionCode = Integer(root, "versionCode", 1, 1, 2100000000);
    package.releaseUrl = Text(root, "release_url", false);
    // root is const, and operator[] on a const object must not be given a missing key, hence
    // contains first.
    if (root.contains("PlatformConfig")) package.platformConfig = ReadPlatformConfig(root["PlatformConfig"]);
    // The identifier names the default data folder: no separators or dot-only names.
    if (package.identifier.empty() || package.identifier.find('/') != std::string::npos ||
        package.identifier.find_first_not_of('.') == std::string::npos)
      throw PackageError{"\"identifier\" must be a package name such as com.example.game"};
    // Set only after the last check, so a throw at any earlier step leaves result.package empty.
    result.package = std::move(package);
  } catch (const PackageError& error) {
    result.error = file + ": " + error.text;
  } catch (const Json::exception& error) {
    result.error = file + ": " + error.what();
  }
  return result;
}

std::string DefaultDataFolder(const std::string& identifier) {
  std::string base;
  // A variable set to an empty string counts as unset. With only HOME=/home/u, com.example.game
  // gives /home/u/.local/share/vantor/com.example.game.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  return base + "/vantor/" + identifier;
}

}  // namespace Vantor::App
