#pragma once
// engine::Input: the current World's touches and keys (input_system.h) as scripts reach them, and the
// calls that push input for the next frames. Every member needs a current World.
//
// GetTouch takes a 0-based index (as Input.touchCount counts them); `touches` is the list.
// Thread: main thread only.

#include <vector>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace engine {

class InputSystem;

class Input {
 public:
  Input() = delete;

  static int TouchCount();
  // Throws std::out_of_range outside [0, TouchCount()).
  static Touch GetTouch(int index);
  static std::vector<Touch> Touches();
  static bool TouchSupported() { return true; }
  static bool MultiTouchEnabled() { return true; }
  static bool TouchPressureSupported();
  static void SetTouchPressureSupported(bool value);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKey();
  static bool AnyKeyDown();

  static void PushTouch(int finger, TouchPhase phase, const Vector2& position, float pressure = 1.0f,
                        float maximumPressure = 1.0f);
  static void PushKey(KeyCode key, bool down);
  static void Tap(const Vector2& position, int finger = 0);
  static void Hold(const Vector2& position, double seconds, int finger = 0);
  static void Drag(const Vector2& from, const Vector2& to, int moves, int finger = 0);
  static void PressKey(KeyCode key);

 private:
  static InputSystem& System();
};

// Registers Input (statics), Touch (a value), TouchPhase and KeyCode. Needs Vector2 registered first.
void RegisterInput();

}  // namespace engine
