/*
 * Tells whether spinning is worthwhile: with a single usable CPU, the awaited thread cannot run
 * while the waiter spins.
 */
#include "engine/core/spin_wait.h"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

bool SpinningCanHelp() {
#if defined(__linux__)
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  // The affinity mask is what counts, since a process on a large machine may be limited to one
  // CPU.
  if (::sched_getaffinity(0, sizeof cpus, &cpus) == 0) return CPU_COUNT(&cpus) > 1;
#endif
  return std::thread::hardware_concurrency() != 1;  // 0: not known
}

}  // namespace engine
