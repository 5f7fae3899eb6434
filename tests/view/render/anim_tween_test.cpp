// The tween patterns on a linear curve (0.25 s frames, so every position is exact): delay, backward,
// ping-pong, looping, repeats, durations of 0; startValue on enable; and the default curve.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"

namespace anim_test {
namespace {

struct TweenCase {
  const char* name;
  float delay = 0.0f;
  float duration = 1.0f;
  TweenPlayType type = TweenPlayType::Normal;
  bool isClock = true;
  bool isLoop = false;
  int repeat = 0;
  int frames = 0;
  std::vector<float> values;  // the Play's own value, then one per step
  int finished = 1;           // finished callbacks after `frames`
};

class TweenPatterns : public AnimTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenPatterns, ShowTheEasedValueAtEachStep) {
  const TweenCase& c = GetParam();
  auto* tween = Add<RecordingTween>();
  tween->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  tween->delay = c.delay;
  tween->duration = c.duration;
  tween->tweenType = c.type;
  tween->isClock = c.isClock;
  tween->isLoop = c.isLoop;
  tween->SetRepeat(c.repeat);
  tween->finishedCallBack = Function("onFinished", "finished = 0; function onFinished(a) finished = finished + 1 end");
  tween->Play();
  Frame(c.frames);
  ASSERT_EQ(tween->values.size(), c.values.size()) << ::testing::PrintToString(tween->values);
  for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_FLOAT_EQ(tween->values[i], c.values[i]) << "value " << i;
  EXPECT_EQ(Number("finished"), c.finished);
  EXPECT_EQ(tween->isPlaying(), c.finished == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TweenPatterns,
    ::testing::Values(
        TweenCase{.name = "Forward", .frames = 5, .values = {0, 0, 0.25f, 0.5f, 0.75f, 1}},
        // Nothing shows for the delay, then curve((t - 0.5) / 1); the end at t >= 1.5 shows curve(1).
        TweenCase{.name = "Delayed", .delay = 0.5f, .frames = 7, .values = {0, 0.25f, 0.5f, 0.75f, 1}},
        TweenCase{.name = "Backward", .isClock = false, .frames = 5, .values = {1, 1, 0.75f, 0.5f, 0.25f, 0}},
        // A backward run waits its delay at its start too.
        TweenCase{.name = "BackwardDelayed", .delay = 0.5f, .isClock = false, .frames = 7,
                  .values = {1, 0.75f, 0.5f, 0.25f, 0}},
        TweenCase{.name = "PingPongOnce", .duration = 0.5f, .type = TweenPlayType::PingPong, .frames = 5,
                  .values = {0, 0, 0.5f, 1, 0.5f, 0}},
        // A ping-pong started backward turns forward at 0 and ends at the end with curve(1).
        TweenCase{.name = "PingPongBackward", .duration = 0.5f, .type = TweenPlayType::PingPong, .isClock = false,
                  .frames = 5, .values = {1, 1, 0.5f, 0, 0.5f, 1}},
        // Each repeat replays the return leg from the end.
        TweenCase{.name = "PingPongRepeated", .duration = 0.5f, .type = TweenPlayType::PingPong, .repeat = 1,
                  .frames = 7, .values = {0, 0, 0.5f, 1, 0.5f, 1, 0.5f, 0}},
        TweenCase{.name = "PingPongLooping", .duration = 0.5f, .type = TweenPlayType::PingPong, .isLoop = true,
                  .frames = 7, .values = {0, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1}, .finished = 0},
        TweenCase{.name = "Repeated", .duration = 0.5f, .repeat = 1, .frames = 5, .values = {0, 0, 0.5f, 0, 0.5f, 1}},
        TweenCase{.name = "Looping", .duration = 0.5f, .isLoop = true, .frames = 6,
                  .values = {0, 0, 0.5f, 0, 0.5f, 0, 0.5f}, .finished = 0},
        TweenCase{.name = "ZeroDurationForward", .duration = 0, .frames = 2, .values = {1, 1}},
        TweenCase{.name = "ZeroDurationBackward", .duration = 0, .isClock = false, .frames = 2, .values = {0, 0}},
        TweenCase{.name = "ZeroDurationPingPong", .duration = 0, .type = TweenPlayType::PingPong, .frames = 3,
                  .values = {1, 0, 0}},
        TweenCase{.name = "ZeroDurationDelayed", .delay = 0.25f, .duration = 0, .frames = 2, .values = {1}}),
    [](const ::testing::TestParamInfo<TweenCase>& param) { return std::string(param.param.name); });

TEST_F(AnimTest, TheDefaultCurveRisesTo0675AtHalfTime) {
  auto* tween = Add<RecordingTween>();
  tween->Play();
  Frame(3);  // positions 0, 0, 0.25, 0.5
  ASSERT_EQ(tween->values.size(), 4u);
  EXPECT_NEAR(tween->values[3], 0.675f, 1e-5f);
  EXPECT_NEAR(tween->values[2], 1.7f * 0.25f - 0.7f * 0.0625f, 1e-5f);
}

TEST_F(AnimTest, StartValueIsShownEachTimeTheTweenIsEnabledPlayingOrNot) {
  auto* tween = Add<RecordingTween>();
  tween->startValue = 0.5f;
  tween->SetEnabled(false);
  tween->SetEnabled(true);
  ASSERT_EQ(tween->values.size(), 1u);
  EXPECT_NEAR(tween->values[0], 0.675f, 1e-5f);  // the curve at startValue itself
  EXPECT_FLOAT_EQ(tween->fframe, 0.5f);
  EXPECT_FALSE(tween->isPlaying());

  tween->startValue = 0.0f;
  tween->GetSceneObject()->SetActive(false);
  tween->GetSceneObject()->SetActive(true);
  EXPECT_FLOAT_EQ(tween->values.back(), 0.0f);
}

TEST_F(AnimTest, AutoPlayRestartsOnEnableAndPlayAwakePlaysOnceOnCreation) {
  engine::SceneObject* object = World().CreateObject("template");
  object->SetActive(false);
  auto* tween = object->AddComponent<RecordingTween>();
  tween->isPlayAwake = true;
  tween->isAutoPlay = true;
  object->SetActive(true);  // created (plays once, auto-play held off), then enabled (plays)
  EXPECT_TRUE(tween->isPlayAwake);
  EXPECT_TRUE(tween->isAutoPlay);
  EXPECT_EQ(tween->values.size(), 2u);
  Frame(2);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_FLOAT_EQ(tween->fframe, 0.0f);  // started again from the beginning
}

}  // namespace
}  // namespace anim_test
