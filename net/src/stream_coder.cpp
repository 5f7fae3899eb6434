#include "net/stream_coder.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/core/assert.h"

namespace QNet {

StreamCoder::StreamCoder(std::uint32_t seed, std::uint64_t directionKey)
    : state_(((std::uint64_t{seed} << 32) | seed) ^ directionKey) {}

namespace {

constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kMixFirst = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t kMixSecond = 0x94D049BB133111EBULL;

// SplitMix64's output step for one state value: cheap, fully specified in a few lines, so any server
// can reproduce it.
inline std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * kMixFirst;
  z = (z ^ (z >> 27)) * kMixSecond;
  return z ^ (z >> 31);
}

inline void XorBlock(const std::uint8_t* from, std::uint8_t* to, std::uint64_t k) {
  if constexpr (std::endian::native == std::endian::little) {
    // The block's bytes, lowest first, are its memory order.
    std::uint64_t word;
    std::memcpy(&word, from, 8);
    word ^= k;
    std::memcpy(to, &word, 8);
  } else {
    for (unsigned i = 0; i < 8; ++i) to[i] = from[i] ^ static_cast<std::uint8_t>(k >> (8 * i));
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANTOR_CODER_AVX2 1

// The same keystream eight blocks at a time in AVX2 registers, for machines that have it (checked once
// at run time; the build targets plain x86-64). AVX2 has no 64-bit multiply, so each product is made
// from three 32-bit ones: the low 64 bits of a * c are lo(a)lo(c) + ((hi(a)lo(c) + lo(a)hi(c)) << 32).
__attribute__((target("avx2"))) inline __m256i Multiply64(__m256i a, __m256i cLow, __m256i cHigh) {
  const __m256i low = _mm256_mul_epu32(a, cLow);
  const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), cLow), _mm256_mul_epu32(a, cHigh));
  return _mm256_add_epi64(low, _mm256_slli_epi64(cross, 32));
}

// Both halves of a 64-bit constant, each in the low half of every lane.
__attribute__((target("avx2"))) inline __m256i LowHalves(std::uint64_t c) {
  return _mm256_set1_epi64x(static_cast<long long>(c & 0xFFFFFFFFu));
}
__attribute__((target("avx2"))) inline __m256i HighHalves(std::uint64_t c) {
  return _mm256_set1_epi64x(static_cast<long long>(c >> 32));
}

__attribute__((target("avx2"))) inline __m256i MixWide(__m256i z) {
  z = Multiply64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 30)), LowHalves(kMixFirst), HighHalves(kMixFirst));
  z = Multiply64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 27)), LowHalves(kMixSecond), HighHalves(kMixSecond));
  return _mm256_xor_si256(z, _mm256_srli_epi64(z, 31));
}

// Codes the whole 64-byte runs of n; returns how many bytes that was. state advances one step per block.
__attribute__((target("avx2"))) std::size_t CodeWide(std::uint64_t& state, const std::uint8_t* from,
                                                     std::uint8_t* to, std::size_t n) {
  const auto at = [state](std::uint64_t steps) { return static_cast<long long>(state + steps * kGamma); };
  __m256i first = _mm256_set_epi64x(at(4), at(3), at(2), at(1));
  __m256i second = _mm256_set_epi64x(at(8), at(7), at(6), at(5));
  const __m256i step = _mm256_set1_epi64x(static_cast<long long>(8 * kGamma));
  std::size_t done = 0;
  for (; n - done >= 64; done += 64) {
    const __m256i* in = reinterpret_cast<const __m256i*>(from + done);
    __m256i* out = reinterpret_cast<__m256i*>(to + done);
    // Lanes are blocks in stream order and x86 is little-endian: a block's bytes, lowest first.
    const __m256i a = _mm256_xor_si256(_mm256_loadu_si256(in), MixWide(first));
    const __m256i b = _mm256_xor_si256(_mm256_loadu_si256(in + 1), MixWide(second));
    _mm256_storeu_si256(out, a);
    _mm256_storeu_si256(out + 1, b);
    first = _mm256_add_epi64(first, step);
    second = _mm256_add_epi64(second, step);
  }
  state += (done / 8) * kGamma;
  return done;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

std::uint64_t StreamCoder::NextBlock() {
  state_ += kGamma;
  return Mix(state_);
}

void StreamCoder::Apply(std::span<std::uint8_t> bytes) { Code(bytes.data(), bytes.data(), bytes.size()); }

void StreamCoder::ApplyInto(std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
  VANTOR_ASSERT(from.size() == to.size(), "StreamCoder::ApplyInto: the spans differ in size");
  Code(from.data(), to.data(), from.size());
}

void StreamCoder::Code(const std::uint8_t* from, std::uint8_t* to, std::size_t n) {
  // Finish the block a previous call left half used.
  while (n != 0 && used_ < 8) {
    *to++ = *from++ ^ static_cast<std::uint8_t>(block_ >> (8 * used_++));
    --n;
  }
  // Whole blocks. Block i's state is the start state plus i steps, so four blocks are mixed side by
  // side; the state lives in a local because the byte stores could otherwise alias it.
  std::uint64_t state = state_;
#ifdef VANTOR_CODER_AVX2
  if (n >= 64 && HasAvx2()) {
    const std::size_t done = CodeWide(state, from, to, n);
    from += done;
    to += done;
    n -= done;
  }
#endif
  while (n >= 32) {
    const std::uint64_t k0 = Mix(state + kGamma);
    const std::uint64_t k1 = Mix(state + 2 * kGamma);
    const std::uint64_t k2 = Mix(state + 3 * kGamma);
    const std::uint64_t k3 = Mix(state + 4 * kGamma);
    state += 4 * kGamma;
    XorBlock(from, to, k0);
    XorBlock(from + 8, to + 8, k1);
    XorBlock(from + 16, to + 16, k2);
    XorBlock(from + 24, to + 24, k3);
    from += 32;
    to += 32;
    n -= 32;
  }
  while (n >= 8) {
    state += kGamma;
    XorBlock(from, to, Mix(state));
    from += 8;
    to += 8;
    n -= 8;
  }
  state_ = state;
  // A tail starts a block that the next call finishes.
  if (n != 0) {
    block_ = NextBlock();
    used_ = 0;
    while (n != 0) {
      *to++ = *from++ ^ static_cast<std::uint8_t>(block_ >> (8 * used_++));
      --n;
    }
  }
}

Encoder::Encoder(std::uint32_t seed, CoderRole role)
    : seed_(seed),
      send_(seed, role == CoderRole::Client ? StreamCoder::kClientToServerKey
                                            : StreamCoder::kServerToClientKey),
      receive_(seed, role == CoderRole::Client ? StreamCoder::kServerToClientKey
                                               : StreamCoder::kClientToServerKey) {}

}  // namespace QNet
