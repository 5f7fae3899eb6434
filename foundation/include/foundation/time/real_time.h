#pragma once
// RealTime: the engine's unscaled clock (global namespace, static). Both readings ignore the game's
// time scale; 0 when no World exists. Main thread only.

class RealTime {
 public:
  RealTime() = delete;

  // Unscaled seconds since start-up, as of the current frame.
  static float time();
  // The current frame's unscaled duration in seconds.
  static float deltaTime();
};
