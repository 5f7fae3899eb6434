// Run mode: the client's main job (ClientSession) on the wall clock, from the app package given with
// --app (default: the sample game's package, built into the executable) and the data folder given with
// --data (default: $XDG_DATA_HOME/vantor/<identifier>).

#include "run_mode.h"

#include <cstdio>

#include "app_package.h"
#include "client_session.h"
#include "frame_driver.h"

#ifndef VANTOR_SAMPLE_APP_DIR
#define VANTOR_SAMPLE_APP_DIR ""
#endif

namespace Vantor::App {

std::string DefaultAppPackage() { return VANTOR_SAMPLE_APP_DIR; }

int RunClientMode(const CommandLine& commandLine) {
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
  ClientSessionOptions options;
  options.package = *read.package;
  options.dataFolder = dataDir;
  options.runner = RunnerOptionsFor(commandLine);
  ClientSession session(std::move(options));
  const int code = session.Run();
  if (!session.StopText().empty()) std::fprintf(stderr, "vantor: start-up stopped: %s\n", session.StopText().c_str());
  return code;
}

}  // namespace Vantor::App
