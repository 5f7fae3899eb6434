// The dispatch budget's tick clock against steady_clock, both read over the same intervals.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "net/tick_clock.h"

namespace {

using Steady = std::chrono::steady_clock;
using QNet::ReadTicks;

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
  QNet::TickCalibration calibration;
  const Pair anchor = TightPair();
  calibration.AddPair(anchor.ticks, anchor.time);
  if (QNet::TicksFromTsc()) {
    EXPECT_FALSE(calibration.Ready()) << "one pair gives no factor";
    BusyFor(std::chrono::milliseconds(1));
    const Pair early = TightPair();
    calibration.AddPair(early.ticks, early.time);
    EXPECT_FALSE(calibration.Ready()) << "a pair closer than the minimum span gives no factor";
  }
  BusyFor(QNet::TickCalibration::kMinSpan + std::chrono::milliseconds(5));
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
  QNet::BudgetWatch watch;
  watch.Start(std::chrono::nanoseconds(0));
  EXPECT_TRUE(watch.Spent()) << "a zero budget is spent at once";
  watch.Start(std::chrono::milliseconds(-1));
  EXPECT_TRUE(watch.Spent()) << "a negative budget is spent at once";
  // Calibrated by its own starts: the second is past the minimum span.
  watch.Start(std::chrono::hours(1));
  BusyFor(QNet::TickCalibration::kMinSpan + std::chrono::milliseconds(2));
  watch.Start(std::chrono::hours(1));
  EXPECT_FALSE(watch.Spent());
  watch.Start(std::chrono::milliseconds(2));
  BusyFor(std::chrono::milliseconds(4));
  EXPECT_TRUE(watch.Spent());
}

TEST(TickClockTest, BudgetWatchFollowsAGivenClock) {
  auto now = Steady::now();
  QNet::BudgetWatch watch([&now] { return now; });
  watch.Start(std::chrono::milliseconds(10));
  now += std::chrono::milliseconds(9);
  EXPECT_FALSE(watch.Spent());
  now += std::chrono::milliseconds(1);
  EXPECT_TRUE(watch.Spent()) << "spent once the clock shows the whole budget";
}

}  // namespace
