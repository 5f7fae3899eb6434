#pragma once
// engine::InputSystem: the World's touches and keys, and the input that scripts and tests push.
//
// Frames
// - The system joins the Input stage (order 0, before the event system): each frame it first drops
//   the touches that ended or were cancelled in the previous frame, marks the others Stationary with
//   no movement, clears the keys' down and up marks, then lands the pushed input that is due. What it
//   holds then stays fixed for the rest of the frame (Update sees the touches the event system saw).
// - Pushed input lands in the next frame: a push made during frame N (or before the first frame, N = 0)
//   lands in the Input stage of frame N + 1 at the earliest. Pushes land in the order they were made.
// - A sequence (Tap, Hold, Drag, PressKey) lands one step per frame: its first step as above, each
//   later step at least one frame after the step before it (Hold's release also waits until that many
//   seconds of unscaled time have passed since its press landed).
// - A touch that begins in a frame takes no other step of its finger in that frame: such a step waits
//   for the next frame. The same for a key pressed and released in one frame.
//
// Touch steps: Began adds a touch (a finger already down moves instead); Moved and Stationary move a
// finger that is down (a finger that is not down: the step is dropped with a warning); Ended and
// Canceled move it and set the phase, and the touch leaves at the start of the next frame. Movement
// within a frame adds up in deltaPosition. Touches are listed in the order their fingers went down.
//
// Bounds: fingers 0 to kMaxFingers - 1, finite positions and pressures, key codes in
// [0, kKeyCodeCount), a hold of 0 to kMaxHoldSeconds, a drag of 1 to kMaxDragMoves moves; anything
// else is refused with std::invalid_argument and nothing is pushed.
//
// Thread: main thread only.

#include <bitset>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace engine {

class World;

class InputSystem final : public WorldSystem {
 public:
  static constexpr int kMaxFingers = 16;
  static constexpr double kMaxHoldSeconds = 3600.0;
  static constexpr int kMaxDragMoves = 10000;

  explicit InputSystem(World& world);
  static InputSystem& Of(World& world);

  void RunFrameStage(FrameStage stage) override;
  const char* SystemName() const override { return "InputSystem"; }

  // --- This frame's state.
  const std::vector<Touch>& Touches() const { return touches_; }
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool AnyKey() const { return held_.any(); }
  bool AnyKeyDown() const { return down_.any(); }
  // A desktop build reads no pressure: false until set.
  bool TouchPressureSupported() const { return pressureSupported_; }
  void SetTouchPressureSupported(bool value) { pressureSupported_ = value; }

  // --- Pushed input (see above).
  struct TouchStep {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    float pressure = 1.0f;
    float maximumPressure = 1.0f;
  };
  void PushTouch(const TouchStep& step);
  void PushKey(KeyCode key, bool down);
  // Down at `position`, up there the frame after.
  void Tap(const Vector2& position, int finger = 0);
  // Down at `position`, up once `seconds` of unscaled time have passed (at least a frame later).
  void Hold(const Vector2& position, double seconds, int finger = 0);
  // Down at `from`, `moves` moves in equal steps to `to` (one a frame), then up at `to`.
  void Drag(const Vector2& from, const Vector2& to, int moves, int finger = 0);
  // Key down, and up the frame after.
  void PressKey(KeyCode key);
  // Steps pushed and not yet landed.
  bool HasPending() const { return !sequences_.empty(); }

 private:
  struct KeyStep {
    int key = 0;
    bool down = true;
  };
  struct Step {
    std::variant<TouchStep, KeyStep> what;
    double secondsAfterPrevious = 0.0;
  };
  struct Sequence {
    std::vector<Step> steps;
    std::size_t next = 0;
    std::int64_t readyFrame = 0;
    double readyTime = 0.0;
  };

  void BeginFrame();
  void LandDue();
  // Applies one step; false when it must wait for the next frame.
  bool Land(const TouchStep& step);
  bool Land(const KeyStep& step);
  void Push(std::vector<Step> steps);
  Touch* FindTouch(int finger);

  World& world_;
  std::vector<Touch> touches_;
  std::vector<int> beganThisFrame_;  // fingers that went down in this frame's stage
  std::bitset<kKeyCodeCount> held_, down_, up_;
  bool pressureSupported_ = false;
  std::vector<Sequence> sequences_;
};

}  // namespace engine
