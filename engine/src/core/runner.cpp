// engine::Runner: frames on the virtual or the wall clock.

#include "engine/core/runner.h"

#include <chrono>
#include <thread>

#include "engine/core/assert.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// The steady clock never runs backwards, so the difference between two readings is never negative;
// a single reading means nothing by itself.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Runner::Runner(World& world, RunnerOptions options) : world_(world), options_(options) {
  VANTOR_ASSERT(options_.fps >= 1, "RunnerOptions::fps must be at least 1");
  if (options_.fps < 1) options_.fps = 1;
}

bool Runner::Step() {
  if (ended_) return false;
  // Tested before a frame runs: a limit of 0 runs none, and a limit of 3 ends the run on the
  // fourth call.
  if (options_.frameLimit && frames_ >= *options_.frameLimit) {
    ended_ = true;
    return false;
  }
  double delta = FrameSeconds();
  if (options_.clock == ClockMode::Wall) {
    const std::int64_t frameNs = 1'000'000'000LL / options_.fps;
    std::int64_t now = NowNs();
    if (hasLastFrameStart_) {
      // Pace frames to at most fps per second; the step is the wall time that really passed.
      const std::int64_t due = lastFrameStartNs_ + frameNs;
      if (now < due) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
        now = NowNs();
      }
      // Measured from start to start: at 50 fps a frame that took 35 ms is followed by no sleep
      // and a delta of 0.035. The first wall-clock frame has no earlier start and keeps
      // FrameSeconds().
      delta = static_cast<double>(now - lastFrameStartNs_) * 1e-9;
    }
    lastFrameStartNs_ = now;
    hasLastFrameStart_ = true;
  }
  world_.RunFrame(delta);
  ++frames_;
  if (world_.QuitRequested()) ended_ = true;
  return !ended_;
}

RunResult Runner::Run() {
  while (Step()) {
  }
  RunResult result;
  result.frames = frames_;
  if (world_.QuitRequested()) {
    result.end = RunEnd::QuitRequested;
    result.exitCode = world_.ExitCode();
  } else {
    result.end = RunEnd::FrameLimit;
  }
  // Sent after the result is filled in, so nothing done in response to it changes the returned
  // exit code.
  world_.SendApplicationQuit();
  return result;
}

}  // namespace engine
