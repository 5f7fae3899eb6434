#pragma once
// The app package that `vantor run` starts from: a folder with
//   app.json                 {"identifier", "version", "versionCode", "release_url", "PlatformConfig": {...}}
//   <platform folder>/       built-in bundle index, "vantorsetting", language tables
//   luac/                    built-in scripts, by hashed module name
//   pkg.7z, seven_zip_info.txt   the compressed app data and its file count
// PlatformConfig takes the keys of Vantor::Platform::PlatformConfig that the deployment sets (hosts,
// ports, ids); keys left out keep their defaults. Reading checks every value's type; a bad package is a
// clear error naming the file and the key.
// Thread: any (pure file reading).

#include <optional>
#include <string>

#include "platform/platform_config.h"

namespace Vantor::App {

struct AppPackage {
  std::string folder;
  std::string identifier;
  std::string version;
  int versionCode = 1;
  std::string releaseUrl;
  Platform::PlatformConfig platformConfig;
};

struct AppPackageResult {
  std::optional<AppPackage> package;
  std::string error;  // set when package is not
};

AppPackageResult ReadAppPackage(const std::string& folder);

// The default persistent folder: $XDG_DATA_HOME/vantor/<identifier>, with XDG_DATA_HOME defaulting to
// $HOME/.local/share. Empty when neither variable is set.
std::string DefaultDataFolder(const std::string& identifier);

}  // namespace Vantor::App
