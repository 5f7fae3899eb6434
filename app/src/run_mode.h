#pragma once
// `vantor run --app DIR --data DIR`: the client from its first scene (build index 0) on the wall clock,
// with DIR as app content and persistent folder.

#include "command_line.h"

namespace Vantor::App {

// Returns the process exit code.
int RunClientMode(const CommandLine& commandLine);

}  // namespace Vantor::App
