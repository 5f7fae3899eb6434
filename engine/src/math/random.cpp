// Random: xoshiro128** seeded through splitmix32, and bias-free bounded draws (Lemire's
// multiply-and-reject). Everything is integer arithmetic of fixed width, so a seed gives the same
// sequence everywhere.

#include "engine/math/random.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix32(std::uint32_t& x) {
  std::uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

// Value() draws an integer in [0, 2^24] and divides by 2^24: exact in a float, and 1 is reachable.
constexpr std::uint32_t kUnitSteps = 1u << 24;

}  // namespace

Random& Random::Default() {
  thread_local Random source;
  return source;
}

void Random::InitState(std::uint32_t seed) {
  std::uint32_t x = seed;
  for (std::uint32_t& word : state_) word = SplitMix32(x);
  // The generator must not start from all zeros (it would stay there).
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

std::uint32_t Random::UpToInclusive(std::uint32_t bound) {
  if (bound == UINT32_MAX) return NextUInt();
  const std::uint32_t range = bound + 1;
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    // Reject the few raw values that would make some results more likely than others.
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt()) * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  // Spans up to 2^32 - 1 fit in 32 unsigned bits; 64-bit arithmetic keeps the ends from overflowing.
  const std::int64_t lo = std::min(a, b);
  const std::int64_t hi = std::max(a, b);
  const auto offset = static_cast<std::int64_t>(UpToInclusive(static_cast<std::uint32_t>(hi - lo - 1)));
  return static_cast<int>(a < b ? lo + offset : hi - offset);
}

float Random::Value() { return static_cast<float>(UpToInclusive(kUnitSteps)) / static_cast<float>(kUnitSteps); }

float Random::Range(float a, float b) {
  const float t = Value();
  // Weighted sum rather than a + (b - a) * t: no overflow when a and b are far apart. Rounding can
  // still step just outside the ends, hence the clamp.
  const float value = a * (1.0f - t) + b * t;
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

}  // namespace engine
