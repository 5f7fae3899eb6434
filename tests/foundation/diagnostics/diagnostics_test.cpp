// RuntimePerformance, VantorDebug and the frame-rate and memory components.

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "engine/core/scene_object.h"
#include "foundation/diagnostics/fps.h"
#include "foundation/diagnostics/profiler_panel.h"
#include "foundation/diagnostics/runtime_performance.h"
#include "foundation/diagnostics/vantor_debug.h"
#include "../test_support.h"
#include "../database/worker_support.h"

namespace {

using namespace foundation_test;
using Vantor::RuntimePerformance;
using Vantor::Utils::VantorDebug;

// Exercises the performance counters, the log filter and the frame-rate and memory components by
// what they leave behind: captured log lines, a saved report file or the component's own fields.
// Each test gets its own TempWorld, whose persistent folder receives the report and whose objects
// carry the components. The counters and the filter are reached through static functions, while
// the components change only as RunFrames drives the world.
class DiagnosticsTest : public ::testing::Test {
 protected:
  TempWorld env{FoundationWorld()};
};

// Group 1 is the counter's name and group 2 its count. The name is matched by \w+, so a name with
// a hyphen would fail here.
const std::regex kEndLine(
    R"(RuntimePerformance ==> (\w+) Count = (\d+), Time = \d+\.\d{6}s, TotalTime = \d+\.\d{6}s, AverageTime = \d+\.\d{6}s, MaxTime = \d+\.\d{6}s)");

TEST_F(DiagnosticsTest, RuntimePerformanceCountsAndReports) {
  LogCapture log;
  RuntimePerformance::End("never");  // unknown keys are ignored
  // Two Begins and one End give a count of 2: Begin does the counting, and End writes the line.
  RuntimePerformance::Begin("load");
  RuntimePerformance::Begin("load");
  RuntimePerformance::End("load");
  RuntimePerformance::Begin("other");
  RuntimePerformance::End("other");
  std::vector<std::string> ends;
  // Each captured line must match, so a line written for "never" or by a Begin would fail the
  // test.
  for (const auto& line : log.Lines()) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line.text, m, kEndLine)) << line.text;
    EXPECT_EQ(line.level, engine::LogLevel::Error);
    ends.push_back(m[1].str() + " " + m[2].str());
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"load 2", "other 1"}));
}

TEST_F(DiagnosticsTest, RuntimePerformanceSavesOneLinePerCounterInOrder) {
  // The names sort opposite to the order they begin in, so a report in alphabetical order would
  // fail. "b-first" is never ended, which is why its times must be exactly zero.
  RuntimePerformance::Begin("b-first");
  RuntimePerformance::Begin("a-second");
  RuntimePerformance::End("a-second");
  RuntimePerformance::Save();
  std::vector<fs::path> saved;
  for (const auto& e : fs::directory_iterator(Persistent())) saved.push_back(e.path());
  ASSERT_EQ(saved.size(), 1u);
  const std::string name = saved[0].filename().string();
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(login_performance_\d{18}\.txt)"))) << name;
  const std::string text = ReadFile(saved[0]);
  EXPECT_TRUE(std::regex_match(
      text, std::regex(R"(RuntimePerformance ==> b-first Count = 1, TotalTime = 0\.000000s, AverageTime = 0\.000000s, MaxTime = 0\.000000s
RuntimePerformance ==> a-second Count = 1, TotalTime = \d+\.\d{6}s, AverageTime = \d+\.\d{6}s, MaxTime = \d+\.\d{6}s
)")))
      << text;
  RuntimePerformance::Clear();
  LogCapture log;
  // After Clear the key is unknown again, so End writes nothing.
  RuntimePerformance::End("a-second");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DiagnosticsTest, VantorDebugPassesEverythingThrough) {
  LogCapture log;
  EXPECT_TRUE(VantorDebug::CheckInFilterMd5Name("anything"));
  VantorDebug::FilterLog("md5", "plain");
  VantorDebug::FilterLogWarning("md5", "careful");
  VantorDebug::FilterLogFormat("md5", "{0} has {1} items, {2}{{ok}}",
                               {engine::Variant("bag"), engine::Variant(3), engine::Variant(true)});
  // A positive width pads on the left and a negative one on the right: 7 becomes "   7" and "7
  // ". The N2 specifier has no effect, as 0.5 stays "0.5".
  VantorDebug::FilterLogWarningFormat("md5", "[{0,4}|{0,-4}] {1:N2}", {engine::Variant(7), engine::Variant(0.5)});
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "plain"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "careful"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "bag has 3 items, True{ok}"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[   7|7   ] 0.5"), 1);
  // In turn: an index past the single argument, an index that is no number, an unclosed brace, a
  // lone closing brace and an empty width.
  for (const char* bad : {"{1}", "{x}", "{0", "}", "{0,}"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(VantorDebug::FilterLogFormat("", bad, {engine::Variant(1)}), std::invalid_argument);
  }
}

TEST_F(DiagnosticsTest, FpsCountsFramesOverRealTime) {
  auto* fps = env.World().CreateObject("fps")->AddComponent<Vantor::Utils::FPS>();
  fps->updateInterval = 0.0f;  // update on every frame whose real time has moved on
  RunFrames(env.World(), 1);
  const double started = fps->lastInterval;
  // Lets the real clock move on, since an interval of zero still needs some elapsed time.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  RunFrames(env.World(), 1);
  EXPECT_GT(fps->lastInterval, started);
  EXPECT_GT(fps->fps, 0.0f);
  EXPECT_EQ(fps->frames, 0);
}

TEST_F(DiagnosticsTest, ProfilerPanelShowsMemoryAndFrameRate) {
  // 3 << 20 bytes is 3 MB, and 1 << 19 is half a megabyte, shown as "0.5MB".
  env.World().Facts().memory.totalAllocatedBytes = 3u << 20;
  env.World().Facts().memory.managedHeapUsedBytes = 1u << 19;
  auto* panel = env.World().CreateObject("panel")->AddComponent<Vantor::Utils::ProfilerPanel>();
  // 31 frames of 1/30 s make about 1.03 s.
  RunFrames(env.World(), 31);  // 1/30 s per frame: the 1 s interval ends during these frames
  EXPECT_EQ(panel->memory,
            "TotalAllocatedMemory:3MB\nTotalReservedMemory:64MB\nUnusedReservedMemory:0MB\nManagedHeapSize:8MB\n"
            "ManagedHeapUsed:0.5MB");
  EXPECT_EQ(panel->framerate, "30");
  // A paused game does not divide by zero.
  env.World().GetTime().SetTimeScale(0.0f);
  RunFrames(env.World(), 40);
  EXPECT_EQ(panel->framerate, "30");
}

}  // namespace
