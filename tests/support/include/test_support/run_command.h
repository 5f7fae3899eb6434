#pragma once
// A shell command run to its end, for tests that drive the executables and scripts as a user would.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace vantor_test {

struct CommandResult {
  std::string output;  // standard output (add 2>&1 to the command for standard error too)
  int exitCode = -1;   // -1 when it could not start or did not exit normally
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace vantor_test
