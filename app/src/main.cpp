// The `vantor` executable: parses the command line and hands over to the mode.

#include <cstdio>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "run_mode.h"
#include "script_mode.h"

int main(int argc, char** argv) {
  using namespace Vantor::App;
  // The views point into argv, which lasts as long as main, so no copies are needed.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseCommandLine(args);
  // Tested before commandLine, because a help result leaves that unset too and would otherwise end
  // as a usage error with exit code 2.
  if (parsed.helpRequested) {
    std::fputs(UsageText().c_str(), stdout);
    return kExitOk;
  }
  if (!parsed.commandLine) {
    std::fprintf(stderr, "vantor: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    return kExitUsage;
  }
  const CommandLine& commandLine = *parsed.commandLine;
  return commandLine.mode == Mode::Run ? RunClientMode(commandLine) : RunScriptMode(commandLine);
}
