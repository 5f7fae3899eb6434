#pragma once
// `vantor run [--app PKG] [--data DIR] [--pictures DIR] [--screen WxH]`: the client from its first scene (build index 0) on the wall
// clock. Exit codes: the scripts' os.exit code; kExitFailure when the package cannot be read or start-up
// stopped (its text printed on standard error). Script errors are logged and the run goes on.

#include <string>

#include "command_line.h"

namespace Vantor::App {

// The package used without --app: the sample game's, as built with this executable.
std::string DefaultAppPackage();

// The folder for the screens' pictures: --pictures, else "pictures" in the data folder.
std::string PicturesFolderFor(const CommandLine& commandLine, const std::string& dataFolder);

// Returns the process exit code.
int RunClientMode(const CommandLine& commandLine);

}  // namespace Vantor::App
