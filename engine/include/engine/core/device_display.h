#pragma once
// engine::DeviceDisplay: what the app asks of the device's screen, recorded for tests and tools: the
// sleep time-out (the screen's dimming) and the full-screen movies played. There is no screen to dim
// and no movie player: a movie is recorded and counts as finished at once.
//
// Thread: main thread only (a World system).

#include <string>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/color.h"

namespace engine {

// The movie player's controls.
enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };

class DeviceDisplay final : public WorldSystem {
 public:
  // Sleep time-outs: never dim, or the device's own setting; other values are seconds.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  struct Movie {
    std::string path;
    Color background;
    FullScreenMovieControlMode controls = FullScreenMovieControlMode::Full;
  };

  explicit DeviceDisplay(World& world) { (void)world; }
  const char* SystemName() const override { return "DeviceDisplay"; }

  int SleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int value) { sleepTimeout_ = value; }

  void PlayFullScreenMovie(std::string path, Color background, FullScreenMovieControlMode controls) {
    movies_.push_back({std::move(path), background, controls});
  }
  // Every movie played, in order.
  const std::vector<Movie>& Movies() const { return movies_; }

 private:
  int sleepTimeout_ = kSystemSetting;
  std::vector<Movie> movies_;
};

}  // namespace engine
