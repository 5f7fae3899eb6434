#pragma once
// The paired loop of benchmarks that also count allocations: RunPairs's loop (paired_ratio.h), with the
// heap allocations counted around the measured side alone. Programs using it link
// vantor_bench_allocation_counter and vantor_bench_paired.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation_counter.h"
#include "paired_ratio.h"

namespace vantor_bench {

// Runs the pairs for as long as `state` asks and reports them as RunPairs does, and the measured side's
// allocations per iteration as `sides.allocations`. `prepare` runs between the two sides of every pair,
// neither timed nor counted (input the measured side consumes, another reading). Buffers are the
// caller's to grow before the call, so that the counts show the steady state.
template <class Anchor, class Measured, class Prepare = NoStep>
void RunPairsCountingAllocations(benchmark::State& state, const PairedSides& sides, Anchor&& anchor,
                                 Measured&& measured, Prepare&& prepare = {}) {
  std::uint64_t allocations = 0;
  const auto countedMeasured = [&] {
    const std::uint64_t before = AllocationCount();
    const double seconds = WallSeconds(measured);
    allocations += AllocationCount() - before;
    return seconds;
  };
  TimePairs(state, anchor, countedMeasured, prepare)
      .Report(state, sides.anchor, sides.measured, sides.itemsPerIteration);
  state.counters[sides.allocations] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace vantor_bench
