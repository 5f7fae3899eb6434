// The frame animation: the last frame and the finished callback, repeats, backward starts, the
// interval callback's first report and whole-frame rule, wrapping by whole lengths, a length that
// drops to 0 while playing, and lazy loading.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"
#include "engine/core/log.h"

namespace anim_test {
namespace {

// Checks frame animations through a recording component that notes each frame shown and each load,
// with Lua callbacks that note what they were called with. A test builds the component with
// MakeFrames, plays it, runs frames of 0.25 s and compares the shown list, the position and the
// Lua globals. At the default 4 fps a step moves exactly one frame; tests that need half frames or
// large jumps pass another rate. A step shows the current position before moving on, so the first
// step after Play shows the start again.
class FrameAnimationTest : public AnimTest {
 protected:
  // 0.25 s frames at 4 fps: one frame per step.
  RecordingFrames* MakeFrames(int frames = 10, float fps = 4.0f) {
    auto* anim = Add<RecordingFrames>();
    anim->frames = frames;
    anim->fps = fps;
    // The chunk sets the counter to 0 as well, so a test can read it as a number even when the
    // callback has not run.
    anim->finishedCallBack = Function("onFinished", R"lua(
      finished = 0
      function onFinished(a) finished = finished + 1; finishedAt = a.currentFrame; finishedPlaying = a.isPlaying end
    )lua");
    anim->intervalCallBack = Function("onInterval", R"lua(
      intervals = {}
      function onInterval(a) intervals[#intervals + 1] = a.fframe end
    )lua");
    return anim;
  }
  std::vector<double> Intervals() {
    // Number reads a global by name, so the table's size and then each entry are copied to a
    // global first. Lua tables count from 1.
    Run("intervalCount = #intervals");
    std::vector<double> out;
    for (int i = 1; i <= static_cast<int>(Number("intervalCount")); ++i) {
      Run("intervalAt = intervals[" + std::to_string(i) + "]");
      out.push_back(Number("intervalAt"));
    }
    return out;
  }
};

struct PassCase {
  const char* name;
  bool isClock;
  int repeat;
  // Ten frames for each pass plus the step that finds the end: 10 * (repeat + 1) + 1, so a repeat
  // of 2 takes 31 steps.
  int framesToFinish;  // steps until the finished callback
  int lastShown;
};

class FramePasses : public FrameAnimationTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FramePasses, EndOnTheLastFrameAndReportOnce) {
  const PassCase& c = GetParam();
  RecordingFrames* anim = MakeFrames();
  anim->isClock = c.isClock;
  anim->SetRepeat(c.repeat);
  anim->Play();
  EXPECT_EQ(anim->shown.front(), c.isClock ? 0 : 9);  // a backward start is mirrored
  // Stopping one step short proves that the callback does not come early, for instance when the
  // last frame is first shown.
  Frame(c.framesToFinish - 1);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_EQ(Number("finished"), 0);
  Frame();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(Number("finished"), 1);
  EXPECT_EQ(Number("finishedAt"), c.lastShown);
  EXPECT_EQ(anim->shown.back(), c.lastShown);
  Frame(3);
  EXPECT_EQ(Number("finished"), 1);
}

INSTANTIATE_TEST_SUITE_P(Passes, FramePasses,
                         ::testing::Values(PassCase{"Forward", true, 0, 11, 9}, PassCase{"Backward", false, 0, 11, 0},
                                           PassCase{"ForwardRepeatedTwice", true, 2, 31, 9},
                                           PassCase{"BackwardRepeatedOnce", false, 1, 21, 0}),
                         [](const ::testing::TestParamInfo<PassCase>& param) { return std::string(param.param.name); });

TEST_F(FrameAnimationTest, TheIntervalFiresOnTheFirstStepThenOnWholeFrames) {
  RecordingFrames* anim = MakeFrames(10, 2.0f);  // half a frame per step
  anim->Play();
  Frame(5);  // positions 0, 0.5, 1, 1.5, 2
  EXPECT_EQ(Intervals(), (std::vector<double>{0.0, 1.0, 2.0}));
  EXPECT_FLOAT_EQ(anim->PrevIntFrame(), 2.0f);
}

TEST_F(FrameAnimationTest, ALargeStepWrapsByWholeLengthsKeepingTheRemainder) {
  // The first step shows 0 and moves to 25. The second wraps 25 to 5, shows it and moves to 30,
  // which stays unwrapped until a further step.
  RecordingFrames* anim = MakeFrames(10, 100.0f);  // 25 frames per step
  anim->isLoop = true;
  anim->Play();
  Frame(2);
  EXPECT_EQ(anim->shown, (std::vector<int>{0, 0, 5}));
  EXPECT_FLOAT_EQ(anim->fframe, 30.0f);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_EQ(Number("finished"), 0);
}

TEST_F(FrameAnimationTest, AHugePositionWrapsWithoutCountingEveryLength) {
  RecordingFrames* anim = MakeFrames(10, 4.0f);
  anim->isLoop = true;
  anim->Play();
  // Floats near 1e12 are 65536 apart, so the added 3 is lost and the test checks a range, not an
  // exact frame. Subtracting 10 at a time would not change such a value, so a loop doing that
  // would not end.
  anim->fframe = 1.0e12f + 3.0f;
  Frame();
  EXPECT_GE(anim->fframe, 0.0f);
  EXPECT_LT(anim->fframe, 11.0f);  // the wrapped position, plus this step
}

TEST_F(FrameAnimationTest, ALengthThatDropsToZeroWhilePlayingStopsWithAWarning) {
  RecordingFrames* anim = MakeFrames(4, 4.0f);
  anim->isLoop = true;
  anim->Play();
  Frame(2);
  // The length changes between steps, so the next step meets it in mid-play; it stops without
  // counting as finished.
  anim->SetLength(0.0f);
  Frame();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(Number("finished"), 0);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Warning, "length 0.000000 is 0 or less while playing; stopped"), 1);
  Frame(2);  // stopped: no more steps, no more warnings
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Warning, "is 0 or less while playing"), 1);
}

TEST_F(FrameAnimationTest, PlayAtAZeroLengthDoesNothing) {
  RecordingFrames* anim = MakeFrames(0);
  anim->Play();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(anim->shown.empty());
  Frame(2);
  EXPECT_EQ(Number("finished"), 0);
}

TEST_F(FrameAnimationTest, FramesLoadOnFirstUseAndAgainAfterReloadFrame) {
  RecordingFrames* anim = MakeFrames(6);
  EXPECT_EQ(anim->loads, 0);
  // Asking for the length is what triggers the first load; the play, ShowFrame and the steps after
  // it reuse the result.
  EXPECT_FLOAT_EQ(anim->length(), 6.0f);
  anim->Play();
  anim->ShowFrame(2.0f);
  Frame(2);
  EXPECT_EQ(anim->loads, 1);
  // A changed count has no effect on the loaded length until ReloadFrame.
  anim->frames = 8;
  anim->ReloadFrame();
  EXPECT_FLOAT_EQ(anim->length(), 8.0f);
  EXPECT_EQ(anim->loads, 2);
}

TEST_F(FrameAnimationTest, StopShowsItsFrameAndDestroyDropsTheCallbacks) {
  RecordingFrames* anim = MakeFrames();
  anim->Play(3.0f);
  anim->Stop(5);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->shown.back(), 5);
  // Counted just before the destruction, so the difference is the two callbacks set by MakeFrames,
  // one reference each.
  const int refs = lua_.Server().ReferenceCount();
  World().DestroyImmediate(anim->GetSceneObject());
  EXPECT_EQ(lua_.Server().ReferenceCount(), refs - 2);
}

}  // namespace
}  // namespace anim_test
