#pragma once
// engine::Touch: one finger on the screen as the frame sees it (input.h). Positions are screen pixels,
// origin at the bottom left.

#include "engine/math/vector2.h"

namespace engine {

// ORDER TouchPhase: the numbers are the ones scripts see.
enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  // Movement since the previous frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  // 1 on a device without pressure, as a full press.
  float pressure = 1.0f;
  float maximumPossiblePressure = 1.0f;
  int tapCount = 1;
};

}  // namespace engine
