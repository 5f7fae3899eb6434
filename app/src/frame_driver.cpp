// The frame driver shared by `vantor run` and `vantor script`.

#include "frame_driver.h"

#include <filesystem>

#include "engine/core/world.h"

namespace Vantor::App {

engine::RunnerOptions RunnerOptionsFor(const CommandLine& commandLine) {
  engine::RunnerOptions options;
  // Returns before fps and the frame limit are copied, so run mode keeps the runner's own defaults
  // and not CommandLine's 30.
  if (commandLine.mode == Mode::Run) {
    options.clock = engine::ClockMode::Wall;
    return options;
  }
  options.clock = commandLine.realtime ? engine::ClockMode::Wall : engine::ClockMode::Virtual;
  options.fps = commandLine.fps;
  // Without --frames this is nullopt, and the run goes on until a quit request.
  options.frameLimit = commandLine.frames;
  return options;
}

int ExitCodeFor(const engine::RunResult& result) {
  // A run cut off by the limit reports 3 whatever exitCode holds.
  return result.end == engine::RunEnd::FrameLimit ? kExitFrameLimit : result.exitCode;
}

engine::WorldSettings WorldSettingsFor(const CommandLine& commandLine) {
  engine::WorldSettings settings;
  engine::AppFacts& facts = settings.facts;
  // An option that was not given leaves its facts as the engine initialised them, so empty paths
  // never overwrite a default.
  if (!commandLine.appDir.empty()) {
    facts.appContentPath = commandLine.appDir;
    facts.appDataPath = commandLine.appDir;
  }
  if (!commandLine.dataDir.empty()) {
    facts.persistentDataPath = commandLine.dataDir;
    facts.temporaryCachePath = (std::filesystem::path(commandLine.dataDir) / "cache").string();
  }
  if (commandLine.screen) {
    facts.screenWidth = commandLine.screen->first;
    facts.screenHeight = commandLine.screen->second;
  }
  return settings;
}

int RunFrames(engine::World& world, const CommandLine& commandLine) {
  engine::Runner runner(world, RunnerOptionsFor(commandLine));
  return ExitCodeFor(runner.Run());
}

}  // namespace Vantor::App
