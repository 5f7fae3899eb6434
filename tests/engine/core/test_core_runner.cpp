// The runner: virtual and wall clocks, the frame limit and quit requests; the clock's readings.

#include <gmock/gmock.h>

#include "core_test_support.h"
#include "engine/core/runner.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Drives a Runner over a World and checks when the run ends and what the world's clock reads
// afterwards. The component records the scaled time at each update and appends -1 when the
// application quits, so a single vector shows both the times and that quitting came last. Where no
// runner is needed, the world is stepped directly with RunFrame.
class Counter : public Component {
 public:
  explicit Counter(std::function<void(World&)> onUpdate = {}) : onUpdate_(std::move(onUpdate)) {}
  int updates = 0;
  std::vector<double> times;

 protected:
  void Update() override {
    ++updates;
    World& w = GetSceneObject()->GetWorld();
    times.push_back(w.GetTime().Time());
    if (onUpdate_) onUpdate_(w);
  }
  void OnApplicationQuit() override { times.push_back(-1); }

 private:
  std::function<void(World&)> onUpdate_;
};

using RunnerTest = CoreTest;

TEST_F(RunnerTest, VirtualClockAdvancesOneStepPerFrameUpToTheLimit) {
  Counter* counter = world->CreateObject("c")->AddComponent<Counter>();
  Runner runner(*world, RunnerOptions{ClockMode::Virtual, 4, 3});
  const RunResult result = runner.Run();
  EXPECT_EQ(result.end, RunEnd::FrameLimit);
  EXPECT_EQ(result.frames, 3);
  // The option 4 is a rate, so a virtual frame lasts 1/4 = 0.25, which a double holds exactly;
  // plain equality is therefore enough.
  EXPECT_THAT(counter->times, ElementsAre(0.25, 0.5, 0.75, -1));
  EXPECT_EQ(world->GetTime().FrameCount(), 3);
  EXPECT_DOUBLE_EQ(world->GetTime().UnscaledDeltaTime(), 0.25);
}

TEST_F(RunnerTest, QuitRequestEndsTheRunAfterThatFrameWithItsCode) {
  Counter* counter = world->CreateObject("c")->AddComponent<Counter>([](World& w) {
    if (w.GetTime().FrameCount() == 2) {
      w.RequestQuit(7);
      w.RequestQuit(9);  // the first request stands
    }
  });
  Runner runner(*world, RunnerOptions{ClockMode::Virtual, 30, 100});
  const RunResult result = runner.Run();
  EXPECT_EQ(result.end, RunEnd::QuitRequested);
  EXPECT_EQ(result.exitCode, 7);
  // The request comes during frame 2, which still counts as a finished frame, so the run stops far
  // below its limit of 100.
  EXPECT_EQ(result.frames, 2);
  EXPECT_EQ(counter->updates, 2);
  EXPECT_FALSE(runner.Step());
}

TEST_F(RunnerTest, WallClockStepsFollowRealTime) {
  Runner runner(*world, RunnerOptions{ClockMode::Wall, 200, 3});
  runner.Run();
  EXPECT_EQ(world->GetTime().FrameCount(), 3);
  // Real elapsed time differs from run to run, so only the frame count is compared exactly.
  EXPECT_GT(world->GetTime().UnscaledTime(), 0.0);
}

TEST_F(RunnerTest, ClockReadingsFollowTheTimeScale) {
  FrameTime& time = world->GetTime();
  EXPECT_EQ(time.FrameCount(), 0);
  EXPECT_EQ(time.Time(), 0.0);
  world->RunFrame(0.5);
  time.SetTimeScale(0.5f);
  world->RunFrame(0.5);
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.25);
  EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 0.5);
  // The first frame adds 0.5 * 1 and the second 0.5 * 0.5, giving 0.75, while unscaled time adds
  // 0.5 twice.
  EXPECT_DOUBLE_EQ(time.Time(), 0.75);
  EXPECT_DOUBLE_EQ(time.UnscaledTime(), 1.0);
  time.SetTimeScale(-1.0f);
  // A negative scale is refused and the former one stays.
  EXPECT_EQ(time.TimeScale(), 0.5f);
  EXPECT_TRUE(log.Contains("Time scale -1"));
  world->RunFrame(-3.0);  // a bad step counts as zero
  EXPECT_DOUBLE_EQ(time.UnscaledTime(), 1.0);
  EXPECT_EQ(time.FrameCount(), 3);
}

TEST_F(RunnerTest, WorldOwnsItsFactsAndSettings) {
  EXPECT_EQ(world->Facts().persistentDataPath, world.Data());
  world->Prefs().SetInt("answer", 42);
  world.Reopen();  // the first saves on the way out
  EXPECT_EQ(world->Prefs().GetInt("answer"), 42);
}

}  // namespace
}  // namespace engine::test
