// World settings for benchmarks: a settings folder that is never written (nothing is set, so nothing is
// saved), and for the UI benchmarks the 1334 x 750 screen they lay out on.
#pragma once

#include "engine/core/world.h"

namespace vantor_bench {

inline engine::WorldSettings QuietSettings() {
  engine::WorldSettings settings;
  settings.settingsFolder = "/nonexistent-vantor-bench";
  return settings;
}

inline engine::WorldSettings QuietScreenSettings() {
  engine::WorldSettings settings = QuietSettings();
  settings.facts.screenWidth = 1334;
  settings.facts.screenHeight = 750;
  return settings;
}

}  // namespace vantor_bench
