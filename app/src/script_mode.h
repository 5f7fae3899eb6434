#pragma once
// `vantor script FILE.lua ...`: runs FILE as the entry chunk on a fresh script host with every exported
// class bound, frames driven by RunFrames (frame_driver.h). Ends with the script's os.exit code, at the
// frame limit (kExitFrameLimit) or on an uncaught Lua error (printed with its traceback, kExitFailure).
// The log goes to standard error.

#include "command_line.h"

namespace Vantor::App {

// Returns the process exit code.
int RunScriptMode(const CommandLine& commandLine);

}  // namespace Vantor::App
