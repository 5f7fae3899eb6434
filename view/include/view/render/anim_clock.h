#pragma once
// The animation clock's process-wide settings, read by every TrunkAnimation in its clock step.
// AnimationTool carries them as its statics (AnimationTool::isPaused, ...); they live here so that the
// root of the family can read them without knowing the tool. Scripts cannot reach them.
//
// Thread: main thread only (read each frame without synchronisation).

#include <cstdint>

namespace Vantor::View {

struct AnimationClockSettings {
  // The step is the engine's frame time (seconds since the last frame).
  static inline bool isRealTime = true;
  // With isRealTime off: the step is min(gap, frame time); off as well: the step is gap.
  static inline bool isFixedUnRealTime = false;
  // Global speed factor for components that receive the time scale.
  static inline float timeScale = 1.0f;
  // Global pause for components that receive the pause.
  static inline bool isPaused = false;
  // The last wait id handed out by AnimationTool::Wait.
  static inline std::int64_t waitId = 0;

  // Back to what a fresh process has.
  static void ResetForTests() {
    isRealTime = true;
    isFixedUnRealTime = false;
    timeScale = 1.0f;
    isPaused = false;
    waitId = 0;
  }
};

}  // namespace Vantor::View
