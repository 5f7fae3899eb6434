#pragma once
// A World for the UI, tween and audio tests (fixed 0.25 s frames), and a capture of the engine log.

#include <gtest/gtest.h>

#include "test_support/log_capture.h"
#include "test_support/temp_world.h"

namespace ui_tween_test {

using LogCapture = vantor_test::LogCapture;

class WorldTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.25;
  void Frame(int count = 1) { world_.Frame(count); }
  engine::World& World() { return world_.World(); }

  LogCapture log_;
  vantor_test::TempWorld world_{{.prefix = "vantor-ui-tween-", .frameSeconds = kFrame}};
};

}  // namespace ui_tween_test
