// The tick clock against steady_clock, both read over the same intervals.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "foundation/time/tick_clock.h"

namespace {

using Steady = std::chrono::steady_clock;
using Vantor::Time::ReadTicks;

struct Pair {
  std::uint64_t ticks;
  Steady::time_point time;
};

// A pair whose two reads were not split by a preemption (retried a few times under load).
Pair TightPair() {
  Pair pair{};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto before = Steady::now();
    pair.ticks = ReadTicks();
    pair.time = Steady::now();
    if (pair.time - before < std::chrono::microseconds(20)) break;
  }
  return pair;
}

// Spins (no sleep, so the counter keeps counting on this core) until steady_clock shows the span.
void BusyFor(std::chrono::milliseconds span) {
  const auto end = Steady::now() + span;
  while (Steady::now() < end) {
  }
}

TEST(TickClockTest, TicksNeverGoBack) {
  std::uint64_t last = ReadTicks();
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t now = ReadTicks();
    ASSERT_GE(now, last) << "read " << i;
    last = now;
  }
}

TEST(TickClockTest, CalibratedTicksAgreeWithSteadyClockOverTheSameInterval) {
  Vantor::Time::TickCalibration calibration;
  const Pair anchor = TightPair();
  calibration.AddPair(anchor.ticks, anchor.time);
  if (Vantor::Time::TicksFromTsc()) {
    EXPECT_FALSE(calibration.Ready()) << "one pair gives no factor";
    BusyFor(std::chrono::milliseconds(1));
    const Pair early = TightPair();
    calibration.AddPair(early.ticks, early.time);
    EXPECT_FALSE(calibration.Ready()) << "a pair closer than the minimum span gives no factor";
  }
  BusyFor(Vantor::Time::TickCalibration::kMinSpan + std::chrono::milliseconds(5));
  const Pair later = TightPair();
  calibration.AddPair(later.ticks, later.time);
  ASSERT_TRUE(calibration.Ready());

  // A fresh interval, measured by both clocks.
  const Pair from = TightPair();
  BusyFor(std::chrono::milliseconds(20));
  const Pair to = TightPair();
  const double steadyNs = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                  to.time - from.time)
                                                  .count());
  const double tickNs = static_cast<double>(to.ticks - from.ticks) / calibration.TicksPerNanosecond();
  // The factor comes from a span of about 10 ms whose ends are each known to within 20 us.
  EXPECT_NEAR(tickNs, steadyNs, steadyNs * 0.02 + 50'000.0);
  EXPECT_EQ(calibration.TicksFor(std::chrono::nanoseconds(-5)), 0u);
}

TEST(TickClockTest, BudgetWatchOnTheRealClock) {
  Vantor::Time::BudgetWatch watch;
  watch.Start(std::chrono::nanoseconds(0));
  EXPECT_TRUE(watch.Spent()) << "a zero budget is spent at once";
  watch.Start(std::chrono::milliseconds(-1));
  EXPECT_TRUE(watch.Spent()) << "a negative budget is spent at once";
  // Calibrated by its own starts: the second is past the minimum span.
  watch.Start(std::chrono::hours(1));
  BusyFor(Vantor::Time::TickCalibration::kMinSpan + std::chrono::milliseconds(2));
  watch.Start(std::chrono::hours(1));
  EXPECT_FALSE(watch.Spent());
  watch.Start(std::chrono::milliseconds(2));
  BusyFor(std::chrono::milliseconds(4));
  EXPECT_TRUE(watch.Spent());
}

TEST(TickClockTest, StopwatchAgreesWithSteadyClockBeforeAndAfterItsRestartsCalibrate) {
  Vantor::Time::TickStopwatch watch;
  // The first run reads steady_clock; its restarts then span the minimum, so the second reads ticks
  // (on a machine with the counter, unless a preemption split both restarts' reads); the third
  // restart, soon after a pair, reads only the ticks.
  for (int run = 0; run < 3; ++run) {
    watch.Restart();
    const auto from = Steady::now();
    BusyFor(Vantor::Time::TickCalibration::kMinSpan + std::chrono::milliseconds(2));
    const double elapsed = watch.ElapsedMilliseconds();
    const double steadyMs = std::chrono::duration<double, std::milli>(Steady::now() - from).count();
    EXPECT_NEAR(elapsed, steadyMs, steadyMs * 0.03 + 0.2) << "run " << run;
  }
}

TEST(TickClockTest, BudgetWatchFollowsAGivenClock) {
  auto now = Steady::now();
  Vantor::Time::BudgetWatch watch([&now] { return now; });
  watch.Start(std::chrono::milliseconds(10));
  now += std::chrono::milliseconds(9);
  EXPECT_FALSE(watch.Spent());
  now += std::chrono::milliseconds(1);
  EXPECT_TRUE(watch.Spent()) << "spent once the clock shows the whole budget";
}

}  // namespace
