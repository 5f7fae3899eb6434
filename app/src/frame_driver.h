#pragma once
// Drives the World's frames for both modes: the clock and frame limit chosen on the command line, and the
// exit code of the run.

#include "command_line.h"
#include "engine/core/runner.h"
#include "engine/core/world.h"

namespace Vantor::App {

// run: the wall clock at the default rate, no limit. script: the fixed virtual clock of 1/fps s per
// frame (the wall clock with --realtime) and the --frames limit.
engine::RunnerOptions RunnerOptionsFor(const CommandLine& commandLine);

// The exit code of a finished run: the quit request's code, or kExitFrameLimit.
int ExitCodeFor(const engine::RunResult& result);

// The application facts and settings folder that the command line sets (--app, --data).
engine::WorldSettings WorldSettingsFor(const CommandLine& commandLine);

// Runs frames until a quit request or the frame limit; returns the exit code.
int RunFrames(engine::World& world, const CommandLine& commandLine);

}  // namespace Vantor::App
