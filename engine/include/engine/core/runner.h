#pragma once
// engine::Runner: drives a World's frames until a quit request or the frame limit.
//
// Clocks:
//   Virtual (default)  each frame advances the clock by exactly 1/fps seconds and frames run back to back
//                      (fast and deterministic: the same inputs give the same frames).
//   Wall               each frame advances the clock by the wall time since the previous frame, and the
//                      runner sleeps so that frames start no more often than fps per second.
// End of a run: a quit request (World::RequestQuit) ends it after the frame in which it was made; the
// frame limit ends it after that many frames. Either way the runner then raises OnApplicationQuit and
// returns; the caller destroys the World.
// Thread: main thread only.

#include <cstdint>
#include <optional>

namespace engine {

class World;

enum class ClockMode { Virtual, Wall };

struct RunnerOptions {
  ClockMode clock = ClockMode::Virtual;
  int fps = 30;                            // at least 1
  std::optional<std::int64_t> frameLimit;  // none = run until a quit request
};

enum class RunEnd { QuitRequested, FrameLimit };

struct RunResult {
  RunEnd end = RunEnd::QuitRequested;
  int exitCode = 0;  // the quit request's code; 0 at the frame limit
  std::int64_t frames = 0;
};

class Runner {
 public:
  // The World must outlive the Runner.
  Runner(World& world, RunnerOptions options);

  RunResult Run();
  // Runs one frame on the runner's clock; false once the run has ended (quit request or frame limit).
  bool Step();

  const RunnerOptions& Options() const { return options_; }
  double FrameSeconds() const { return 1.0 / options_.fps; }

 private:
  World& world_;
  RunnerOptions options_;
  std::int64_t frames_ = 0;
  bool ended_ = false;
  bool hasLastFrameStart_ = false;
  std::int64_t lastFrameStartNs_ = 0;
};

}  // namespace engine
