#include "net/stream_coder.h"

#include <bit>
#include <cstring>

#include "engine/core/assert.h"
#include "stream_coder_wide.h"

namespace QNet {

StreamCoder::StreamCoder(std::uint32_t seed, std::uint64_t directionKey)
    : state_(((std::uint64_t{seed} << 32) | seed) ^ directionKey) {}

namespace {

constexpr std::uint64_t kGamma = detail::kCoderGamma;
constexpr std::uint64_t kMixFirst = detail::kCoderMixFirst;
constexpr std::uint64_t kMixSecond = detail::kCoderMixSecond;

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
  if (n >= 64) {
    const std::span<const detail::WideLoop> wide = detail::WideLoops();
    if (!wide.empty()) {
      const std::size_t done = wide.front().code(state, from, to, n);
      from += done;
      to += done;
      n -= done;
    }
  }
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
