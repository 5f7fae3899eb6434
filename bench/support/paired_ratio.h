#pragma once
// Ratios measured in pairs. This machine is shared and its speed drifts by up to 2x within minutes,
// far more than most differences being measured, so a ratio of two separate benchmark lines says
// little. A paired benchmark (RunPairs) runs the anchor and the measured side back to back in every
// iteration, so that both see the same state of the machine, and reports the median of the per-pair
// ratios with the medians of both sides.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace vantor_bench {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Wall-clock seconds of one call of f.
template <class F>
double WallSeconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// How a pair's ratio is stated: as the measured side's time over the anchor's (2 = twice as long),
// or as its throughput over the anchor's (0.5 = half as many items a second).
enum class RatioOf { Time, Throughput };

// Collects one (anchor, measured) pair of wall times per iteration.
class PairedTimes {
 public:
  explicit PairedTimes(RatioOf kind = RatioOf::Time) : kind_(kind) {}

  void Add(double anchorSeconds, double measuredSeconds) {
    anchor_.push_back(anchorSeconds);
    measured_.push_back(measuredSeconds);
    ratios_.push_back(kind_ == RatioOf::Time ? measuredSeconds / anchorSeconds : anchorSeconds / measuredSeconds);
  }

  // Sets the counter "time_ratio" or "throughput_ratio" (the median of the pairs' ratios),
  // "<anchor>_ms" and "<measured>_ms" (medians of one side's time per iteration); with
  // itemsPerIteration, also both sides' rates as items a second of wall time.
  void Report(benchmark::State& state, const std::string& anchorName, const std::string& measuredName,
              double itemsPerIteration = 0) const {
    state.counters[kind_ == RatioOf::Time ? "time_ratio" : "throughput_ratio"] = Median(ratios_);
    const double anchorSeconds = Median(anchor_), measuredSeconds = Median(measured_);
    state.counters[anchorName + "_ms"] = anchorSeconds * 1e3;
    state.counters[measuredName + "_ms"] = measuredSeconds * 1e3;
    if (itemsPerIteration > 0 && anchorSeconds > 0 && measuredSeconds > 0) {
      state.counters[anchorName + "_per_s"] = itemsPerIteration / anchorSeconds;
      state.counters[measuredName + "_per_s"] = itemsPerIteration / measuredSeconds;
    }
  }

 private:
  RatioOf kind_;
  std::vector<double> anchor_, measured_, ratios_;
};

// What a paired run's counters are called: "time_ratio", "<anchor>_ms" and "<measured>_ms"
// (PairedTimes::Report, with "<side>_per_s" too when itemsPerIteration > 0). `allocations` names the
// measured side's allocations per iteration and is read by RunPairsCountingAllocations alone
// (paired_allocations.h).
struct PairedSides {
  std::string anchor;
  std::string measured;
  double itemsPerIteration = 0;
  const char* allocations = "allocs_per_iter";
};

// The default step before the measured side: nothing.
struct NoStep {
  void operator()() const {}
};

// The loop itself: in every iteration `anchor` timed, `prepare`, then `timeMeasured()`, which runs the
// measured side and returns its seconds (so that a caller can read more around it, outside the time).
template <class Anchor, class TimeMeasured, class Prepare>
PairedTimes TimePairs(benchmark::State& state, Anchor& anchor, TimeMeasured&& timeMeasured, Prepare& prepare) {
  PairedTimes times;
  for (auto _ : state) {
    const double anchorSeconds = WallSeconds(anchor);
    prepare();
    const double measuredSeconds = timeMeasured();
    times.Add(anchorSeconds, measuredSeconds);
  }
  return times;
}

// Runs the pairs for as long as `state` asks and reports them. `prepare` runs between the two sides
// of every pair, untimed (input the measured side consumes, another reading).
template <class Anchor, class Measured, class Prepare = NoStep>
void RunPairs(benchmark::State& state, const PairedSides& sides, Anchor&& anchor, Measured&& measured,
              Prepare&& prepare = {}) {
  TimePairs(state, anchor, [&] { return WallSeconds(measured); }, prepare)
      .Report(state, sides.anchor, sides.measured, sides.itemsPerIteration);
}

}  // namespace vantor_bench
