// engine::InputSystem: the per-frame touch and key state and the landing of pushed input.

#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Turns pushed touches and keys into the state that queries read during a frame. A push checks its
// arguments, throws std::invalid_argument for bad ones, and queues a Sequence of Steps that is
// ready from the next frame on. The Input stage first clears what belonged to the frame before,
// then lands at most one step of each sequence. A step that would hide a change made in the same
// frame is refused and tried again later, so a press and its release show up in separate frames.
void CheckFinger(int finger) {
  if (finger < 0 || finger >= InputSystem::kMaxFingers)
    throw std::invalid_argument("input: finger " + std::to_string(finger) + " is outside 0.." +
                                std::to_string(InputSystem::kMaxFingers - 1));
}

// A NaN position would spoil the next move too, since each delta is taken from the position before
// it.
void CheckFinite(float value, const char* what) {
  if (!std::isfinite(value)) throw std::invalid_argument(std::string("input: the ") + what + " is not a finite number");
}

void CheckPosition(const Vector2& p) {
  CheckFinite(p.x, "position");
  CheckFinite(p.y, "position");
}

// Returns the code as an index for the key bitsets. Land(KeyStep) does not check again and relies
// on this having run when the key was pushed.
int CheckedKey(KeyCode key) {
  const int code = static_cast<int>(key);
  if (code < 0 || code >= kKeyCodeCount)
    throw std::invalid_argument("input: key code " + std::to_string(code) + " is outside 0.." +
                                std::to_string(kKeyCodeCount - 1));
  return code;
}

bool Ends(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

InputSystem::InputSystem(World& world) : world_(world) { world_.JoinFrameStage(FrameStage::Input, 0, *this); }

InputSystem& InputSystem::Of(World& world) { return world.System<InputSystem>(); }

void InputSystem::RunFrameStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  // Must come before landing, or it would wipe the key edges and phases that the steps have just
  // set.
  BeginFrame();
  LandDue();
}

bool InputSystem::GetKey(KeyCode key) const { return held_.test(static_cast<std::size_t>(CheckedKey(key))); }
bool InputSystem::GetKeyDown(KeyCode key) const { return down_.test(static_cast<std::size_t>(CheckedKey(key))); }
bool InputSystem::GetKeyUp(KeyCode key) const { return up_.test(static_cast<std::size_t>(CheckedKey(key))); }

void InputSystem::BeginFrame() {
  // Lifted touches stay listed for the rest of their frame so that queries can see the end. They
  // must go before the loop below, which would turn them back into resting fingers.
  std::erase_if(touches_, [](const Touch& t) { return Ends(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero;
  }
  beganThisFrame_.clear();
  // Only the edges are cleared; held_ lasts until a release lands.
  down_.reset();
  up_.reset();
}

void InputSystem::LandDue() {
  const std::int64_t frame = world_.GetTime().FrameCount();
  const double now = world_.GetTime().UnscaledTime();
  for (Sequence& s : sequences_) {
    if (frame < s.readyFrame || now < s.readyTime) continue;
    const Step& step = s.steps[s.next];
    // A refused step leaves next and the ready values as they are, so the same step is tried again
    // in the next stage.
    if (!std::visit([this](const auto& what) { return Land(what); }, step.what)) continue;
    // The last step has landed, so there is no next one to read a delay from; the sequence is
    // erased after the loop, which is still walking the list.
    if (++s.next == s.steps.size()) continue;
    s.readyFrame = frame + 1;
    // The delay runs from the actual landing, not from the push: a 0.5 second hold pressed at 10.0
    // lifts in the first frame at or after 10.5.
    s.readyTime = now + s.steps[s.next].secondsAfterPrevious;
  }
  std::erase_if(sequences_, [](const Sequence& s) { return s.next == s.steps.size(); });
}

// The pointer goes into touches_, so adding or erasing a touch can invalidate it.
Touch* InputSystem::FindTouch(int finger) {
  for (Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

bool InputSystem::Land(const TouchStep& step) {
  // Holds back any further step for a finger that began this frame, even from another sequence, so
  // that Began is not overwritten before queries see it.
  if (std::find(beganThisFrame_.begin(), beganThisFrame_.end(), step.finger) != beganThisFrame_.end()) return false;
  Touch* touch = FindTouch(step.finger);
  if (!touch) {
    if (step.phase != TouchPhase::Began) {
      Log::Warning("Input: finger " + std::to_string(step.finger) + " is not down; a step that moves or lifts it is dropped");
      // True counts the step as done; false would keep the sequence waiting for a finger that may
      // never come down.
      return true;
    }
    Touch& added = touches_.emplace_back();
    added.fingerId = step.finger;
    added.position = step.position;
    added.phase = TouchPhase::Began;
    added.pressure = step.pressure;
    added.maximumPossiblePressure = step.maximumPressure;
    beganThisFrame_.push_back(step.finger);
    return true;
  }
  if (Ends(touch->phase)) return false;  // lifted this frame: a new press waits for the next
  // Adds up because several sequences may move one finger in a frame: x going 10, 14, 20 gives 4 +
  // 6 = 10. It has to run before position is overwritten.
  touch->deltaPosition += step.position - touch->position;
  touch->position = step.position;
  touch->pressure = step.pressure;
  touch->maximumPossiblePressure = step.maximumPressure;
  if (step.phase == TouchPhase::Moved || Ends(step.phase))
    touch->phase = step.phase;
  else if (touch->deltaPosition != Vector2::zero)
    touch->phase = TouchPhase::Moved;  // a finger pressed again while down moves
  return true;
}

bool InputSystem::Land(const KeyStep& step) {
  const auto key = static_cast<std::size_t>(step.key);
  if (step.down) {
    // A key released this frame takes a new press only in the next, so down and up are not both
    // set.
    if (up_.test(key)) return false;
    // Pressing a key that is already held gives no second down edge.
    if (!held_.test(key)) down_.set(key);
    held_.set(key);
  } else {
    // Makes the release wait a frame, so even the shortest press is seen as held.
    if (down_.test(key)) return false;
    if (held_.test(key)) up_.set(key);
    held_.reset(key);
  }
  return true;
}

// The steps must not be empty, as LandDue reads the first without checking. The one-frame wait
// applies even if this frame's Input stage has yet to run.
void InputSystem::Push(std::vector<Step> steps) {
  Sequence s;
  s.steps = std::move(steps);
  s.readyFrame = world_.GetTime().FrameCount() + 1;
  sequences_.push_back(std::move(s));
}

void InputSystem::PushTouch(const TouchStep& step) {
  CheckFinger(step.finger);
  CheckPosition(step.position);
  CheckFinite(step.pressure, "pressure");
  CheckFinite(step.maximumPressure, "maximum pressure");
  Push({Step{step}});
}

void InputSystem::PushKey(KeyCode key, bool down) { Push({Step{KeyStep{CheckedKey(key), down}}}); }

// Even with no delay the lift comes at least one frame after the press.
void InputSystem::Tap(const Vector2& position, int finger) { Hold(position, 0.0, finger); }

void InputSystem::Hold(const Vector2& position, double seconds, int finger) {
  CheckFinger(finger);
  CheckPosition(position);
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(seconds >= 0.0 && seconds <= kMaxHoldSeconds))
    throw std::invalid_argument("input: a hold lasts 0 to " + std::to_string(static_cast<int>(kMaxHoldSeconds)) +
                                " seconds");
  Push({Step{TouchStep{finger, TouchPhase::Began, position}},
        Step{TouchStep{finger, TouchPhase::Ended, position}, seconds}});
}

void InputSystem::Drag(const Vector2& from, const Vector2& to, int moves, int finger) {
  CheckFinger(finger);
  CheckPosition(from);
  CheckPosition(to);
  // At least one move also keeps the division below from being by zero.
  if (moves < 1 || moves > kMaxDragMoves)
    throw std::invalid_argument("input: a drag takes 1 to " + std::to_string(kMaxDragMoves) + " moves");
  std::vector<Step> steps;
  steps.reserve(static_cast<std::size_t>(moves) + 2);
  steps.push_back(Step{TouchStep{finger, TouchPhase::Began, from}});
  // Starts at 1 because the press already sits at from: 4 moves from x = 0 to 100 land at 25, 50,
  // 75 and 100. With the press and the lift, that takes at least 6 frames.
  for (int i = 1; i <= moves; ++i)
    steps.push_back(Step{TouchStep{finger, TouchPhase::Moved,
                                   Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(moves))}});
  steps.push_back(Step{TouchStep{finger, TouchPhase::Ended, to}});
  Push(std::move(steps));
}

void InputSystem::PressKey(KeyCode key) {
  const int code = CheckedKey(key);
  Push({Step{KeyStep{code, true}}, Step{KeyStep{code, false}}});
}

}  // namespace engine
