// The World's frame clock.

#include "engine/core/time.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

FrameTime::FrameTime() : startedAt_(std::chrono::steady_clock::now()) {}

void FrameTime::SetTimeScale(float scale) {
  // A NaN or infinite scale would spoil time_ for good, because every frame adds to it, and a
  // negative one would make it run backwards.
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Warning("Time scale " + std::to_string(scale) + " ignored: it must be a finite value of 0 or more");
    return;
  }
  timeScale_ = scale;
}

double FrameTime::RealtimeSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

void FrameTime::BeginFrame(double unscaledDelta) {
  // A bad delta becomes a frame of zero length that still counts.
  if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDelta;
  // The scale is read once per frame: a delta of 0.02 at scale 0.5 adds 0.01 to time_ and 0.02 to
  // unscaledTime_. A later SetTimeScale applies from the next frame.
  deltaTime_ = unscaledDelta * static_cast<double>(timeScale_);
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
}

}  // namespace engine
