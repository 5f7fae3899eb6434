/*
 * Measures short spans with the processor's time-stamp counter where its rate is constant, and
 * with the steady clock elsewhere. TickCalibration learns the counter's rate from pairs of
 * readings of both clocks. BudgetWatch and TickStopwatch supply those pairs as they start, and use
 * the steady clock until the calibration is ready.
 */
#include "foundation/time/tick_clock.h"

#if defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace Vantor::Time {

namespace {

std::uint64_t SteadyNanoseconds() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

bool DetectInvariantTsc() {
#if defined(__x86_64__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Cast: the compilers disagree on whether the highest leaf comes back signed.
  if (static_cast<unsigned>(__get_cpuid_max(0x80000000, nullptr)) < 0x80000007u) return false;
  __cpuid(0x80000007, eax, ebx, ecx, edx);
  // Bit 8 of edx reports an invariant counter, one that keeps its rate when the processor changes
  // frequency.
  return (edx & (1u << 8)) != 0;
#else
  return false;
#endif
}

}  // namespace

bool TicksFromTsc() {
  // Detected once, so every reading in the process uses the same unit.
  static const bool invariant = DetectInvariantTsc();
  return invariant;
}

std::uint64_t ReadTicks() {
#if defined(__x86_64__)
  if (TicksFromTsc()) return __rdtsc();
#endif
  return SteadyNanoseconds();
}

TickCalibration::TickCalibration() {
  // Without the counter, ReadTicks already returns nanoseconds, so the rate is exactly 1 and no
  // pairs are needed.
  if (!TicksFromTsc()) ticksPerNanosecond_ = 1;
}

void TickCalibration::AddPair(std::uint64_t ticks, std::chrono::steady_clock::time_point time) {
  if (!TicksFromTsc()) return;
  if (!anchored_) {
    anchored_ = true;
    anchorTicks_ = ticks;
    anchorTime_ = time;
    return;
  }
  const auto span = time - anchorTime_;
  // The anchor stays fixed, so the span grows and small reading errors weigh less. A span that is
  // too short leaves the earlier rate untouched.
  if (span < kMinSpan || ticks <= anchorTicks_) return;
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(span).count();
  // For example, 3,000,000 ticks over 1,000,000 nanoseconds give a rate of 3.
  ticksPerNanosecond_ = static_cast<double>(ticks - anchorTicks_) / static_cast<double>(nanoseconds);
}

TickCalibration::TimeAndTicks TickCalibration::ReadBoth() {
  const auto time = std::chrono::steady_clock::now();
  const std::uint64_t ticks = ReadTicks();
  // If the thread was held up between the readings, they do not describe the same moment; the pair
  // is returned but not used for calibration.
  if (std::chrono::steady_clock::now() - time <= kTightPair) AddPair(ticks, time);
  return {time, ticks};
}

std::uint64_t TickCalibration::TicksFor(std::chrono::nanoseconds duration) const {
  // A negative value must not reach the unsigned conversion; a budget of zero or less is spent at
  // once.
  if (duration.count() <= 0) return 0;
  return static_cast<std::uint64_t>(static_cast<double>(duration.count()) * ticksPerNanosecond_);
}

BudgetWatch::BudgetWatch(std::function<std::chrono::steady_clock::time_point()> now) : now_(std::move(now)) {}

void BudgetWatch::Start(std::chrono::nanoseconds budget) {
  if (now_) {
    deadline_ = now_() + budget;
    byTicks_ = false;
    return;
  }
  const auto [time, ticks] = calibration_.ReadBoth();
  // The clock is chosen once per start, so Spent compares against a deadline taken from the same
  // clock.
  byTicks_ = calibration_.Ready();
  if (byTicks_) {
    deadlineTicks_ = ticks + calibration_.TicksFor(budget);
  } else {
    deadline_ = time + budget;
  }
}

bool BudgetWatch::Spent() const {
  if (byTicks_) return ReadTicks() >= deadlineTicks_;
  return (now_ ? now_() : std::chrono::steady_clock::now()) >= deadline_;
}

void TickStopwatch::Restart() {
  if (ticksPerMillisecond_ > 0) {
    const std::uint64_t ticks = ReadTicks();
    // While the last pair is recent, one counter reading is enough. start_ goes stale here, but
    // ElapsedMilliseconds ignores it while the rate is positive.
    if (ticks - pairTicks_ < pairEveryTicks_) {
      startTicks_ = ticks;
      return;
    }
  }
  const auto [time, ticks] = calibration_.ReadBoth();
  start_ = time;
  startTicks_ = ticks;
  pairTicks_ = ticks;
  // A rate of 3 ticks per nanosecond becomes 3,000,000 per millisecond; 0 sends
  // ElapsedMilliseconds to the steady clock.
  ticksPerMillisecond_ = calibration_.Ready() ? calibration_.TicksPerNanosecond() * 1e6 : 0;
  pairEveryTicks_ = static_cast<std::uint64_t>(ticksPerMillisecond_ * static_cast<double>(kPairEvery.count()));
}

double TickStopwatch::ElapsedMilliseconds() const {
  if (ticksPerMillisecond_ > 0) return static_cast<double>(ReadTicks() - startTicks_) / ticksPerMillisecond_;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace Vantor::Time
