#pragma once
// A cheap monotonic clock for stopwatches read after every small piece of work (the link's dispatch
// budget asks it after every packet, the loader's pass after every request it takes). On x86-64 with
// an invariant time-stamp counter a read is one RDTSC; ticks become time through a factor refined from
// (ticks, steady_clock) pairs that the owner takes when it reads steady_clock anyway, so calibrating
// never waits. Elsewhere a tick is one nanosecond of std::chrono::steady_clock.
//
// Thread: ReadTicks from any thread; a TickCalibration, BudgetWatch or TickStopwatch belongs to one
// thread.

#include <chrono>
#include <cstdint>
#include <functional>

namespace Vantor::Time {

// Whether ticks come from the time-stamp counter (checked once).
bool TicksFromTsc();

// The current tick count, monotonic (an invariant counter runs at one constant rate on every core).
std::uint64_t ReadTicks();

// Ticks against steady_clock. The first pair is the anchor; a later pair at least kMinSpan after it
// sets the factor, so the factor's error shrinks as the span grows. Without the counter the factor is
// exactly one tick a nanosecond from the start.
class TickCalibration {
 public:
  static constexpr std::chrono::milliseconds kMinSpan{5};
  // Longer than this between the two reads of a pair, a preemption split it: such a pair is not added.
  static constexpr std::chrono::microseconds kTightPair{50};

  struct TimeAndTicks {
    std::chrono::steady_clock::time_point time;
    std::uint64_t ticks = 0;
  };

  TickCalibration();
  void AddPair(std::uint64_t ticks, std::chrono::steady_clock::time_point time);
  // Reads steady_clock and the ticks side by side, adds them as a pair when the reads were tight, and
  // returns both.
  TimeAndTicks ReadBoth();
  bool Ready() const { return ticksPerNanosecond_ > 0; }
  // 0 until Ready.
  double TicksPerNanosecond() const { return ticksPerNanosecond_; }
  // The ticks of a duration (0 for a negative one); only when Ready.
  std::uint64_t TicksFor(std::chrono::nanoseconds duration) const;

 private:
  bool anchored_ = false;
  std::uint64_t anchorTicks_ = 0;
  std::chrono::steady_clock::time_point anchorTime_{};
  double ticksPerNanosecond_ = 0;
};

// A budget stopwatch: Start, then Spent after each piece of work. With a clock function given, both
// read that clock (tests drive time by hand); without, Start reads steady_clock once (a calibration
// pair) and Spent reads only the ticks once the calibration is ready.
class BudgetWatch {
 public:
  explicit BudgetWatch(std::function<std::chrono::steady_clock::time_point()> now = {});

  void Start(std::chrono::nanoseconds budget);
  // Whether the budget since Start is used up.
  bool Spent() const;

 private:
  std::function<std::chrono::steady_clock::time_point()> now_;
  TickCalibration calibration_;
  bool byTicks_ = false;
  std::uint64_t deadlineTicks_ = 0;
  std::chrono::steady_clock::time_point deadline_{};
};

// A stopwatch: Restart, then ElapsedMilliseconds as often as wanted. Until the calibration is ready,
// Restart reads steady_clock (a calibration pair) and the elapsed time comes from steady_clock; then
// both come from the ticks alone, and Restart takes a new pair only every kPairEvery (a stopwatch
// restarted every frame would otherwise spend more on the clocks than a quiet frame costs).
class TickStopwatch {
 public:
  static constexpr std::chrono::milliseconds kPairEvery{100};

  void Restart();
  double ElapsedMilliseconds() const;

 private:
  TickCalibration calibration_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::uint64_t startTicks_ = 0;
  std::uint64_t pairTicks_ = 0;       // of the last pair taken
  std::uint64_t pairEveryTicks_ = 0;  // kPairEvery in ticks
  double ticksPerMillisecond_ = 0;    // above 0 when this run reads ticks
};

}  // namespace Vantor::Time
