#pragma once
// Counts every heap allocation of a benchmark program (linking this target replaces the global
// operator new), so a benchmark can report how many allocations its steady state makes.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace vantor_bench {

// Allocations made by the whole program so far.
std::uint64_t AllocationCount();

// Sets the counter `name` to the allocations made since `before`, per iteration of `state`.
inline void ReportAllocationsPerIteration(benchmark::State& state, std::uint64_t before,
                                          const char* name = "allocs_per_iter") {
  state.counters[name] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace vantor_bench
