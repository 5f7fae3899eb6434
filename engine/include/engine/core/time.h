#pragma once
// engine::FrameTime: the World's clock, read through World::GetTime().
// (Named FrameTime because its reading Time() could not live in a class named Time.)
//
// Contract
// - Every reading is fixed for the whole frame: the World advances the clock once, at the start of each
//   frame, by the frame's unscaled delta (the runner's fixed step or the wall-clock step).
// - Scaled readings follow the time scale: DeltaTime() = UnscaledDeltaTime() * TimeScale(), and Time()
//   is the sum of scaled deltas. A time scale of 0 pauses scaled time and every timed wait.
// - Before the first frame every reading is 0 and FrameCount() is 0; during frame N it is N.
// - Units: seconds. RealtimeSinceStartup() is the wall clock since the World was made, independent of
//   frames and of the runner's clock; use it only for budgets and diagnostics, never for game logic.
// - Thread: main thread only.

#include <chrono>
#include <cstdint>

namespace engine {

class FrameTime {
 public:
  FrameTime();

  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double DeltaTime() const { return deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  std::int64_t FrameCount() const { return frameCount_; }
  float TimeScale() const { return timeScale_; }
  // Takes effect from the next frame's delta. A negative or non-finite scale logs a warning and is ignored.
  void SetTimeScale(float scale);
  double RealtimeSinceStartup() const;

  // Starts the next frame: counts it and advances the clocks by unscaledDelta (negative or non-finite
  // steps count as 0). Called by the World at the start of each frame.
  void BeginFrame(double unscaledDelta);

 private:
  std::chrono::steady_clock::time_point startedAt_;
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  std::int64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
};

}  // namespace engine
