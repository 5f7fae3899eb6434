/*
 * Runs engine tests on a World stepped by hand in fixed frames, with log output kept in memory.
 * The capture replaces the engine's sink for its lifetime and stores lines as "level: text"; a
 * test then searches them for a piece of text.
 */
#pragma once
// A World for the UI, tween and audio tests (fixed 0.25 s frames, no files written), and a capture of
// the engine log.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"

namespace ui_tween_test {

class LogCapture {
 public:
  LogCapture() {
    // The sink holds this pointer, so the capture must stay at one address until its destructor
    // restores the previous sink.
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
    });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
  bool Contains(std::string_view piece) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
      if (line.find(piece) != std::string::npos) return true;
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  engine::LogSink previous_;
};

class WorldTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.25;
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world_->RunFrame(kFrame);
  }
  engine::World& World() { return *world_; }

  // Declared before world_, so it is built first and destroyed last.
  LogCapture log_;
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>(
      engine::WorldSettings{{}, std::filesystem::temp_directory_path() / "vantor-ui-tween-unused"});
};

}  // namespace ui_tween_test
