// The animation clock: the step (real, fixed, capped), the global pause and time scale and the
// components' choice to obey them, waits by id on that clock, Init, and the play-and-wait routines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace anim_test {
namespace {

// Checks how time runs for an animation component, using recording components in a test world that
// moves in frames of 0.25 s. A parameterised test copies one case into the static clock settings,
// the engine's time scale and the component's own fields, then compares the steps recorded over
// two frames. The later tests start routines on a component, run frames and read the routine
// handles to see when each wait or play ends. The clock settings are static, so a test sets them
// before it runs the frames they should affect.
struct ClockCase {
  const char* name;
  // The cases below use designated initializers, which must follow the declaration order, so
  // moving a field can stop them compiling.
  bool isRealTime = true;
  bool isFixedUnRealTime = false;
  float gap = 0.017f;
  float timeScale = 1.0f;
  bool receiveTimeScale = true;
  bool paused = false;
  bool receivePause = true;
  float engineTimeScale = 1.0f;
  // Empty means that no step is taken at all, which is not the same as steps of 0.
  std::vector<float> steps;  // what two frames of 0.25 s step
};

class ClockStep : public AnimTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockStep, StepsByTheSettingsItReceives) {
  const ClockCase& c = GetParam();
  AnimationClockSettings::isRealTime = c.isRealTime;
  AnimationClockSettings::isFixedUnRealTime = c.isFixedUnRealTime;
  AnimationClockSettings::timeScale = c.timeScale;
  AnimationClockSettings::isPaused = c.paused;
  World().GetTime().SetTimeScale(c.engineTimeScale);
  auto* clock = Add<StepRecorder>();
  clock->gap = c.gap;
  clock->isReceiveTimeScale = c.receiveTimeScale;
  clock->isReceivePause = c.receivePause;
  Frame(2);
  // This must be an assertion that ends the test: the loop indexes the recorded steps by the
  // expected count and would read past the end of a shorter list.
  ASSERT_EQ(clock->steps.size(), c.steps.size());
  for (std::size_t i = 0; i < c.steps.size(); ++i) EXPECT_FLOAT_EQ(clock->steps[i], c.steps[i]) << i;
}

// With isFixedUnRealTime the smaller of gap and frame time wins: a gap of 0.5 gives min(0.5, 0.25)
// = 0.25, a gap of 0.1 stays 0.1. The animation scale multiplies the step, 0.25 * 2 = 0.5, unless
// the component declines it.
INSTANTIATE_TEST_SUITE_P(
    Settings, ClockStep,
    ::testing::Values(ClockCase{.name = "RealTime", .steps = {0.25f, 0.25f}},
                      ClockCase{.name = "RealTimeFollowsTheEngineScale", .engineTimeScale = 0.5f, .steps = {0.125f, 0.125f}},
                      ClockCase{.name = "FixedGap", .isRealTime = false, .gap = 0.1f, .steps = {0.1f, 0.1f}},
                      ClockCase{.name = "FixedGapIgnoresTheFrame", .isRealTime = false, .gap = 0.5f, .steps = {0.5f, 0.5f}},
                      ClockCase{.name = "CappedByTheFrame", .isRealTime = false, .isFixedUnRealTime = true, .gap = 0.5f,
                                .steps = {0.25f, 0.25f}},
                      ClockCase{.name = "CappedByTheGap", .isRealTime = false, .isFixedUnRealTime = true, .gap = 0.1f,
                                .steps = {0.1f, 0.1f}},
                      ClockCase{.name = "Scaled", .timeScale = 2.0f, .steps = {0.5f, 0.5f}},
                      ClockCase{.name = "ScaleNotReceived", .timeScale = 2.0f, .receiveTimeScale = false,
                                .steps = {0.25f, 0.25f}},
                      ClockCase{.name = "Paused", .paused = true, .steps = {}},
                      ClockCase{.name = "PauseNotReceived", .paused = true, .receivePause = false,
                                .steps = {0.25f, 0.25f}}),
    [](const ::testing::TestParamInfo<ClockCase>& param) { return std::string(param.param.name); });

TEST_F(AnimTest, WaitsCountDownOnTheirComponentsClock) {
  auto* clock = Add<StepRecorder>();
  // The id 7 is the key by which IsWaiting and RemainingWait find this countdown.
  engine::RoutineHandle wait = clock->StartRoutine(clock->WaitTime(0.6f, 7));
  ASSERT_TRUE(wait.IsRunning());
  EXPECT_TRUE(clock->IsWaiting(7));
  Frame(2);  // 0.6 - 0.5
  EXPECT_TRUE(wait.IsRunning());
  EXPECT_FLOAT_EQ(clock->RemainingWait(7), 0.1f);

  AnimationClockSettings::isPaused = true;  // the pause holds the countdown too
  Frame(3);
  EXPECT_TRUE(wait.IsRunning());
  EXPECT_FLOAT_EQ(clock->RemainingWait(7), 0.1f);

  AnimationClockSettings::isPaused = false;
  // One more frame takes 0.25 from the 0.1 left, so the wait ends and its id is free again.
  Frame();
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_FALSE(clock->IsWaiting(7));
}

TEST_F(AnimTest, AWaitOfZeroEndsWithoutYieldingAndADuplicateIdFails) {
  auto* clock = Add<StepRecorder>();
  EXPECT_FALSE(clock->StartRoutine(clock->WaitTime(0.0f, 1)).IsRunning());
  EXPECT_FALSE(clock->StartRoutine(clock->WaitTime(-1.0f, 2)).IsRunning());
  EXPECT_FALSE(clock->IsWaiting(1));

  // The first wait keeps id 3; the second ends at once with a logged error and does not disturb
  // it.
  engine::RoutineHandle first = clock->StartRoutine(clock->WaitTime(1.0f, 3));
  engine::RoutineHandle second = clock->StartRoutine(clock->WaitTime(1.0f, 3));
  EXPECT_TRUE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "WaitTime: wait id 3 is already waiting"), 1);
}

TEST_F(AnimTest, InitRunsOnInitOnce) {
  auto* clock = Add<StepRecorder>();
  EXPECT_FALSE(clock->isInit());
  clock->Init();
  clock->Init();
  EXPECT_TRUE(clock->isInit());
  EXPECT_EQ(clock->inits, 1);
}

TEST_F(AnimTest, YieldPlayPlaysAndEndsWithThePlayYiedWaitFinishOnlyWaits) {
  auto* tween = Add<RecordingTween>();
  tween->duration = 0.5f;
  engine::RoutineHandle waitOnly = tween->StartRoutine(tween->YiedWaitFinish());
  EXPECT_FALSE(waitOnly.IsRunning());  // nothing playing: ends at once, starts nothing
  EXPECT_FALSE(tween->isPlaying());

  engine::RoutineHandle play = tween->StartRoutine(tween->YieldPlay());
  EXPECT_TRUE(tween->isPlaying());
  engine::RoutineHandle waiter = tween->StartRoutine(tween->YiedWaitFinish());
  // A step shows its position and then moves on, so a 0.5 s play needs three: the start, the
  // middle and the end.
  Frame(2);
  EXPECT_TRUE(play.IsRunning());
  EXPECT_TRUE(waiter.IsRunning());
  Frame();  // the step that reaches the end
  EXPECT_FALSE(tween->isPlaying());
  EXPECT_FALSE(play.IsRunning());
  EXPECT_FALSE(waiter.IsRunning());
}

// The routine runs on the host, which outlives the tween, so it has to notice by itself that its
// animation is gone.
TEST_F(AnimTest, YieldPlayHostedElsewhereEndsWhenItsAnimationIsDestroyed) {
  auto* tween = Add<RecordingTween>("tween");
  auto* host = Add<StepRecorder>("host");
  engine::RoutineHandle play = host->StartRoutine(tween->YieldPlay());
  Frame();
  ASSERT_TRUE(play.IsRunning());
  World().Destroy(tween->GetSceneObject());
  Frame(2);
  EXPECT_FALSE(play.IsRunning());
}

}  // namespace
}  // namespace anim_test
