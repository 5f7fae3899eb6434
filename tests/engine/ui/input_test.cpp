// The input system: pushed touches and keys land in the next frames, one step of a sequence a frame,
// and refused input pushes nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;

// The phase's numeric value is the index into kNames, so the names must stand in the enumerators'
// order; a value outside 0 to 4 would read past the array.
const char* PhaseName(TouchPhase phase) {
  constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  return kNames[static_cast<int>(phase)];
}

// "0 Began 10,20 +0,0" for each touch of the frame, joined by " | ".
std::string Describe(const std::vector<engine::Touch>& touches) {
  std::ostringstream out;
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const engine::Touch& t = touches[i];
    // The separator goes before each touch but the first, so a frame without touches gives "". The
    // plus sign is plain text, so a delta of -5 would read "+-5".
    out << (i ? " | " : "") << t.fingerId << ' ' << PhaseName(t.phase) << ' ' << t.position.x << ',' << t.position.y
        << " +" << t.deltaPosition.x << ',' << t.deltaPosition.y;
  }
  return out.str();
}

class InputTest : public UiTest {
 protected:
  InputSystem& Input() { return InputSystem::Of(World()); }

  // The touches of each of the next `frames` frames.
  std::vector<std::string> TouchesOverFrames(int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      // The frame runs before the touches are read, so entry 0 is the first frame after the push.
      Frame();
      seen.push_back(Describe(Input().Touches()));
    }
    return seen;
  }
};

// One row of the table: push queues the input, and the length of frames also decides how many
// frames are run. The closing "" shows that the finger has left the list.
struct TouchCase {
  const char* name;
  std::function<void(InputSystem&)> push;
  std::vector<std::string> frames;
};

TEST_F(InputTest, PushedTouchesLandOneStepAFrameFromTheNextFrame) {
  const std::vector<TouchCase> cases = {
      {"tap", [](InputSystem& in) { in.Tap({10, 20}); }, {"0 Began 10,20 +0,0", "0 Ended 10,20 +0,0", ""}},
      {"drag in two moves",
       [](InputSystem& in) { in.Drag({0, 0}, {40, 20}, 2, 3); },
       {"3 Began 0,0 +0,0", "3 Moved 20,10 +20,10", "3 Moved 40,20 +20,10", "3 Ended 40,20 +0,0", ""}},
      // Frames are 0.25 s: the release waits for 0.6 s after the press (frame 1 at 0.25 s).
      {"hold",
       [](InputSystem& in) { in.Hold({5, 5}, 0.6); },
       {"0 Began 5,5 +0,0", "0 Stationary 5,5 +0,0", "0 Stationary 5,5 +0,0", "0 Ended 5,5 +0,0", ""}},
      {"a lift pushed with the press waits a frame",
       [](InputSystem& in) {
         // Both steps are queued before a frame runs, yet one finger takes one step a frame. The
         // Ended touch carries the travel since the press: from x 1 to x 3 is +2.
         in.PushTouch({1, TouchPhase::Began, {1, 1}});
         in.PushTouch({1, TouchPhase::Ended, {3, 1}});
       },
       {"1 Began 1,1 +0,0", "1 Ended 3,1 +2,0", ""}},
      {"two fingers keep the order they went down in",
       [](InputSystem& in) {
         // Finger 2 is pushed first, so it is listed before finger 0: the list is not sorted by
         // finger id. The tap ends a frame earlier than the drag, which has a move between press
         // and lift.
         in.Tap({9, 9}, 2);
         in.Drag({1, 1}, {1, 5}, 1, 0);
       },
       {"2 Began 9,9 +0,0 | 0 Began 1,1 +0,0", "2 Ended 9,9 +0,0 | 0 Moved 1,5 +0,4", "0 Ended 1,5 +0,0", ""}},
      {"a move of a finger that is not down is dropped",
       [](InputSystem& in) { in.PushTouch({4, TouchPhase::Moved, {1, 1}}); },
       {"", ""}},
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one world, so each must end with its fingers up and its queue empty, or its
    // leftovers would show in the next case's frames.
    c.push(Input());
    EXPECT_EQ(TouchesOverFrames(static_cast<int>(c.frames.size())), c.frames);
    EXPECT_FALSE(Input().HasPending());
  }
  // The dropped move throws nothing; the log is its trace. No other case uses finger 4 without a
  // press, so the message belongs to that case.
  EXPECT_TRUE(log_.Contains("finger 4 is not down"));
}

// Pushes from inside a frame wait for the next one, as scripts pushing from Update see.
class PushInUpdate final : public engine::Component {
 public:
  int pushAtFrame = 2;
  std::vector<int> countsSeen;

 protected:
  void Update() override {
    auto& input = InputSystem::Of(GetSceneObject()->GetWorld());
    // The count is taken before the push below, so a touch that landed at once would not show here
    // until the next Update.
    countsSeen.push_back(static_cast<int>(input.Touches().size()));
    if (GetSceneObject()->GetWorld().GetTime().FrameCount() == pushAtFrame) input.Tap({1, 1});
  }
};

TEST_F(InputTest, APushDuringAFrameLandsInTheNextFrameBeforeItsUpdate) {
  auto* pusher = World().CreateObject("pusher")->AddComponent<PushInUpdate>();
  Frame(4);
  // The tap pushed in frame 2 begins in frame 3 and ends in frame 4; the ended touch still counts
  // as one in its last frame.
  EXPECT_EQ(pusher->countsSeen, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  // PushKey queues a single change, so Escape stays held until the release pushed below. PressKey
  // queues both press and release, and the release of A comes a frame after its press.
  Input().PushKey(KeyCode::Escape, true);
  Input().PressKey(KeyCode::A);
  // Per frame: Escape down, held, up; A down, held, up; any key held.
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    if (i == 2) Input().PushKey(KeyCode::Escape, false);
    Frame();
    std::string keys;
    // A braced list is evaluated from left to right, which fixes the seven columns. In the second
    // frame "0100011" means Escape held, A up, and some key held; in the third Escape is up and no
    // longer counts as held.
    for (bool on : {Input().GetKeyDown(KeyCode::Escape), Input().GetKey(KeyCode::Escape), Input().GetKeyUp(KeyCode::Escape),
                    Input().GetKeyDown(KeyCode::A), Input().GetKey(KeyCode::A), Input().GetKeyUp(KeyCode::A),
                    Input().AnyKey()})
      keys += on ? '1' : '0';
    seen.push_back(keys);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1101101", "0100011", "0010000", "0000000"}));
}

TEST_F(InputTest, InputOutsideItsBoundsIsRefusedAndPushesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The calls are wrapped in lambdas so that each one runs inside EXPECT_THROW rather than while
  // the table is built.
  const std::vector<std::pair<const char*, std::function<void()>>> refused = {
      {"finger past the last", [&] { Input().Tap({1, 1}, InputSystem::kMaxFingers); }},
      {"negative finger", [&] { Input().PushTouch({-1, TouchPhase::Began, {1, 1}}); }},
      {"position not a number", [&] { Input().Tap({nan, 1}); }},
      {"pressure not a number", [&] { Input().PushTouch({0, TouchPhase::Began, {1, 1}, nan}); }},
      {"key code past the table", [&] { Input().PressKey(static_cast<KeyCode>(engine::kKeyCodeCount)); }},
      {"drag without moves", [&] { Input().Drag({0, 0}, {1, 1}, 0); }},
      {"negative hold", [&] { Input().Hold({0, 0}, -1.0); }},
  };
  for (const auto& [name, push] : refused) {
    SCOPED_TRACE(name);
    EXPECT_THROW(push(), std::invalid_argument);
    // Tap, Drag and Hold consist of several steps, so a refusal must leave none of them queued,
    // not even the press.
    EXPECT_FALSE(Input().HasPending());
  }
  // Asking about a key checks the code's range too, here at the negative end.
  EXPECT_THROW(Input().GetKey(static_cast<KeyCode>(-3)), std::invalid_argument);
}

TEST_F(InputTest, PressureComesWithTheTouchAndTheStaticsReadTheCurrentWorld) {
  engine::Input::PushTouch(0, TouchPhase::Began, {3, 4}, 0.5f, 2.0f);
  Frame();
  // An assertion that stops the test, since GetTouch(0) has nothing to return without a touch.
  ASSERT_EQ(engine::Input::TouchCount(), 1);
  const engine::Touch touch = engine::Input::GetTouch(0);
  EXPECT_EQ(touch.pressure, 0.5f);
  EXPECT_EQ(touch.maximumPossiblePressure, 2.0f);
  // With one touch in the frame, index 1 is the first past the end. A bad index gives
  // out_of_range, while refused input gives invalid_argument.
  EXPECT_THROW(engine::Input::GetTouch(1), std::out_of_range);
  // The support flag is separate from the data: the touch above carried its pressure while the
  // flag was still false.
  EXPECT_FALSE(engine::Input::TouchPressureSupported());
  engine::Input::SetTouchPressureSupported(true);
  // Set through the static call and read through the world's own system, which shows that both
  // reach the same state.
  EXPECT_TRUE(Input().TouchPressureSupported());
}

}  // namespace
}  // namespace ui_test
