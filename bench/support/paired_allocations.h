#pragma once
// The paired loop of benchmarks that also count allocations: in every iteration the anchor side, then
// the measured side, each timed on the wall clock (paired_ratio.h says why in pairs), with the heap
// allocations counted around the measured side alone. Programs using it link
// vantor_bench_allocation_counter and vantor_bench_paired.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "allocation_counter.h"
#include "paired_ratio.h"

namespace vantor_bench {

// What the counters are called: "time_ratio", "<anchor>_ms" and "<measured>_ms" (PairedTimes::Report,
// with "<side>_per_s" too when itemsPerIteration > 0), and `allocations`, the measured side's
// allocations per iteration.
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

// Runs the pairs for as long as `state` asks and reports them. `prepare` runs between the two sides
// of every pair, neither timed nor counted (input the measured side consumes, another reading).
// Buffers are the caller's to grow before the call, so that the counts show the steady state.
template <class Anchor, class Measured, class Prepare = NoStep>
void RunPairsCountingAllocations(benchmark::State& state, const PairedSides& sides, Anchor&& anchor,
                                 Measured&& measured, Prepare&& prepare = {}) {
  PairedTimes times;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const double anchorSeconds = WallSeconds(anchor);
    prepare();
    const std::uint64_t before = AllocationCount();
    const double measuredSeconds = WallSeconds(measured);
    allocations += AllocationCount() - before;
    times.Add(anchorSeconds, measuredSeconds);
  }
  times.Report(state, sides.anchor, sides.measured, sides.itemsPerIteration);
  state.counters[sides.allocations] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace vantor_bench
