#pragma once
// Random: a seedable source of pseudo-random draws. The same seed gives the same sequence on
// every platform and build (the generator and every draw are our own code, not the standard
// library's distributions).
//
// Random::Default() is the source scripts and components draw from. It is per thread
// (thread_local), so it needs no lock, can never dangle while its thread runs, and the main
// thread's sequence depends on its seed alone, not on what worker threads draw. Every thread's
// default starts from kDefaultSeed; the runner reseeds the main thread's when asked to.
// Instances are not shared between threads.

#include <cstdint>

namespace engine {

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 0x5EED5EEDu;

  explicit Random(std::uint32_t seed = kDefaultSeed) { InitState(seed); }

  // This thread's default source.
  static Random& Default();

  // Restarts the sequence from seed.
  void InitState(std::uint32_t seed);

  // An integer in [a, b): a when a == b; when a > b, one in (b, a]. Uniform (no modulo bias).
  int Range(int a, int b);
  // A float in [a, b], both ends included (either order of a and b).
  float Range(float a, float b);
  // A float in [0, 1], both ends included.
  float Value();

  // The next raw 32 bits.
  std::uint32_t NextUInt();

 private:
  // A uniform integer in [0, bound] (bound inclusive, may be 0xFFFFFFFF).
  std::uint32_t UpToInclusive(std::uint32_t bound);

  std::uint32_t state_[4] = {};
};

}  // namespace engine
