#pragma once
// A World for the UI, tween and audio tests (fixed 0.25 s frames, no files written), and a capture of
// the engine log.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "test_support/log_capture.h"
#include "engine/core/world.h"

namespace ui_tween_test {

using LogCapture = vantor_test::LogCapture;

class WorldTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.25;
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world_->RunFrame(kFrame);
  }
  engine::World& World() { return *world_; }

  LogCapture log_;
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>(
      engine::WorldSettings{{}, std::filesystem::temp_directory_path() / "vantor-ui-tween-unused"});
};

}  // namespace ui_tween_test
