#pragma once
// engine::SpinUntil: a short busy wait for something that is about to happen, for threads that would
// otherwise sleep and be woken a few microseconds later (a wake-up takes longer than that). It asks
// `ready` between CPU pauses until it answers true or `span` has passed, and returns the last answer;
// the caller then sleeps (or blocks) as it would have. A thread that may run on one CPU only does
// not spin: what it waits for needs that same CPU, so a spin would only put it off.
//
// Thread: any; `ready` runs on the calling thread.

#include <chrono>

namespace engine {

// Tells the core that this is a spin (it saves power and leaves the core's other thread room).
inline void PauseInSpin() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  asm volatile("yield");
#endif
}

// Whether the calling thread may run on more than one CPU (its affinity, asked when a spin would start:
// it can change while the thread runs).
bool SpinningCanHelp();

template <class Ready>
bool SpinUntil(Ready&& ready, std::chrono::nanoseconds span) {
  if (ready()) return true;
  if (!SpinningCanHelp()) return false;
  const auto until = std::chrono::steady_clock::now() + span;
  for (;;) {
    // A few pauses between asks: the clock and `ready` cost more than one pause.
    for (int i = 0; i < 32; ++i) PauseInSpin();
    if (std::chrono::steady_clock::now() >= until) return ready();
    if (ready()) return true;
  }
}

}  // namespace engine
