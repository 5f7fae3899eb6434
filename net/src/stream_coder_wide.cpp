#include "stream_coder_wide.h"

#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANTOR_CODER_WIDE 1
#include <immintrin.h>
#endif

namespace QNet::detail {

#ifdef VANTOR_CODER_WIDE
namespace {

// The state `steps` steps after `state`, as a lane value.
inline long long StateAt(std::uint64_t state, std::uint64_t steps) { return static_cast<long long>(state + steps * kCoderGamma); }

// ---- AVX2: eight blocks in two registers. AVX2 has no 64-bit multiply, so each product is made from
// three 32-bit ones: the low 64 bits of a * c are lo(a)lo(c) + ((hi(a)lo(c) + lo(a)hi(c)) << 32).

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

__attribute__((target("avx2"))) inline __m256i MixAvx2(__m256i z) {
  z = Multiply64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 30)), LowHalves(kCoderMixFirst), HighHalves(kCoderMixFirst));
  z = Multiply64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 27)), LowHalves(kCoderMixSecond), HighHalves(kCoderMixSecond));
  return _mm256_xor_si256(z, _mm256_srli_epi64(z, 31));
}

__attribute__((target("avx2"))) std::size_t CodeAvx2(std::uint64_t& state, const std::uint8_t* from, std::uint8_t* to,
                                                     std::size_t n) {
  __m256i first = _mm256_set_epi64x(StateAt(state, 4), StateAt(state, 3), StateAt(state, 2), StateAt(state, 1));
  __m256i second = _mm256_set_epi64x(StateAt(state, 8), StateAt(state, 7), StateAt(state, 6), StateAt(state, 5));
  const __m256i step = _mm256_set1_epi64x(static_cast<long long>(8 * kCoderGamma));
  std::size_t done = 0;
  for (; n - done >= 64; done += 64) {
    const __m256i* in = reinterpret_cast<const __m256i*>(from + done);
    __m256i* out = reinterpret_cast<__m256i*>(to + done);
    // Lanes are blocks in stream order and x86 is little-endian: a block's bytes, lowest first.
    const __m256i a = _mm256_xor_si256(_mm256_loadu_si256(in), MixAvx2(first));
    const __m256i b = _mm256_xor_si256(_mm256_loadu_si256(in + 1), MixAvx2(second));
    _mm256_storeu_si256(out, a);
    _mm256_storeu_si256(out + 1, b);
    first = _mm256_add_epi64(first, step);
    second = _mm256_add_epi64(second, step);
  }
  state += (done / 8) * kCoderGamma;
  return done;
}

// ---- AVX-512: eight blocks in one register, with AVX-512DQ's 64-bit multiply (about four times the
// AVX2 loop's rate). The shifts are the masked forms with every lane kept: GCC reports the plain ones,
// which start from an undefined register, as reading an uninitialised value.

template <unsigned Bits>
__attribute__((target("avx512f,avx512dq"))) inline __m512i ShiftRight(__m512i z) {
  return _mm512_maskz_srli_epi64(static_cast<__mmask8>(0xFF), z, Bits);
}

__attribute__((target("avx512f,avx512dq"))) inline __m512i MixAvx512(__m512i z) {
  z = _mm512_mullo_epi64(_mm512_xor_si512(z, ShiftRight<30>(z)), _mm512_set1_epi64(static_cast<long long>(kCoderMixFirst)));
  z = _mm512_mullo_epi64(_mm512_xor_si512(z, ShiftRight<27>(z)), _mm512_set1_epi64(static_cast<long long>(kCoderMixSecond)));
  return _mm512_xor_si512(z, ShiftRight<31>(z));
}

__attribute__((target("avx512f,avx512dq"))) std::size_t CodeAvx512(std::uint64_t& state, const std::uint8_t* from,
                                                                   std::uint8_t* to, std::size_t n) {
  __m512i blocks = _mm512_set_epi64(StateAt(state, 8), StateAt(state, 7), StateAt(state, 6),
                                    StateAt(state, 5), StateAt(state, 4), StateAt(state, 3),
                                    StateAt(state, 2), StateAt(state, 1));
  const __m512i step = _mm512_set1_epi64(static_cast<long long>(8 * kCoderGamma));
  std::size_t done = 0;
  for (; n - done >= 64; done += 64) {
    _mm512_storeu_si512(to + done, _mm512_xor_si512(_mm512_loadu_si512(from + done), MixAvx512(blocks)));
    blocks = _mm512_add_epi64(blocks, step);
  }
  state += (done / 8) * kCoderGamma;
  return done;
}

}  // namespace
#endif

std::span<const WideLoop> WideLoops() {
  static const std::vector<WideLoop> loops = [] {
    std::vector<WideLoop> found;
#ifdef VANTOR_CODER_WIDE
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")) found.push_back({"AVX-512", &CodeAvx512});
    if (__builtin_cpu_supports("avx2")) found.push_back({"AVX2", &CodeAvx2});
#endif
    return found;
  }();
  return loops;
}

}  // namespace QNet::detail
