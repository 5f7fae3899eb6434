// Run mode: the client's main job (ClientSession) on the wall clock, from the app package given with
// --app (default: the sample game's package, built into the executable) and the data folder given with
// --data (default: $XDG_DATA_HOME/vantor/<identifier>).
//
// The screens of the package write their pictures with UISnapshot.Save into the folder that the run
// names in VANTOR_UI_PICTURES, the variable the `vantor script` demos read: --pictures, default
// "pictures" in the data folder. The run prints that folder at its end.

#include "run_mode.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <filesystem>
#include <system_error>

#include "app_package.h"
#include "client_session.h"
#include "engine/core/app_facts.h"
#include "frame_driver.h"

#ifndef VANTOR_SAMPLE_APP_DIR
#define VANTOR_SAMPLE_APP_DIR ""
#endif

namespace Vantor::App {

namespace {

// The sample's screens are laid out and tapped in pixels of this screen.
constexpr std::pair<int, int> kRunScreen{480, 320};

}  // namespace

std::string DefaultAppPackage() { return VANTOR_SAMPLE_APP_DIR; }

std::string PicturesFolderFor(const CommandLine& commandLine, const std::string& dataFolder) {
  if (!commandLine.picturesDir.empty()) return commandLine.picturesDir;
  return (std::filesystem::path(dataFolder) / "pictures").string();
}

int RunClientMode(const CommandLine& commandLine) {
  // The scripts' lines (standard output) come out whole between the log's (standard error), also when
  // both go to one pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string appDir = commandLine.appDir.empty() ? DefaultAppPackage() : commandLine.appDir;
  const AppPackageResult read = ReadAppPackage(appDir);
  if (!read.package) {
    std::fprintf(stderr, "vantor: %s\n", read.error.c_str());
    return kExitFailure;
  }
  const std::string dataDir =
      commandLine.dataDir.empty() ? DefaultDataFolder(read.package->identifier) : commandLine.dataDir;
  if (dataDir.empty()) {
    std::fprintf(stderr, "vantor: no data folder: give --data DIR (neither XDG_DATA_HOME nor HOME is set)\n");
    return kExitFailure;
  }
  const std::string pictures = PicturesFolderFor(commandLine, dataDir);
  std::error_code error;
  std::filesystem::create_directories(pictures, error);
  if (error) {
    std::fprintf(stderr, "vantor: cannot make the pictures folder '%s': %s\n", pictures.c_str(),
                 error.message().c_str());
    return kExitFailure;
  }
  // Set before the session starts any thread; the scripts read it with os.getenv.
  setenv("VANTOR_UI_PICTURES", pictures.c_str(), 1);

  ClientSessionOptions options;
  options.package = *read.package;
  options.dataFolder = dataDir;
  options.runner = RunnerOptionsFor(commandLine);
  const std::pair<int, int> screen = commandLine.screen.value_or(kRunScreen);
  options.facts = [screen](engine::AppFacts& facts) {
    facts.screenWidth = screen.first;
    facts.screenHeight = screen.second;
  };
  int code = kExitFailure;
  {
    ClientSession session(std::move(options));
    code = session.Run();
    if (!session.StopText().empty())
      std::fprintf(stderr, "vantor: start-up stopped: %s\n", session.StopText().c_str());
  }
  std::printf("vantor: pictures of each screen: %s\n", pictures.c_str());
  std::fflush(stdout);
  return code;
}

}  // namespace Vantor::App
