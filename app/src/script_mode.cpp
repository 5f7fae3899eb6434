// Script mode. Until the Lua binding is linked in, it only says so.

#include "script_mode.h"

#include <cstdio>

namespace Vantor::App {

int RunScriptMode(const CommandLine& commandLine) {
  std::fprintf(stderr, "vantor: cannot run '%s': scripting is not built into this executable yet\n",
               commandLine.scriptFile.c_str());
  return kExitFailure;
}

}  // namespace Vantor::App
