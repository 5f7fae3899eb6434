// Run mode: a World whose facts come from the command line, its first scene, frames on the wall clock.

#include "run_mode.h"

#include <cstdio>

#include "engine/core/world.h"
#include "frame_driver.h"

namespace Vantor::App {

int RunClientMode(const CommandLine& commandLine) {
  engine::World world(WorldSettingsFor(commandLine));
  // The start-up layer registers the first scene here once it exists.
  if (!world.LoadScene(0)) {
    std::fprintf(stderr, "vantor: no first scene is built into this executable\n");
    return kExitFailure;
  }
  return RunFrames(world, commandLine);
}

}  // namespace Vantor::App
