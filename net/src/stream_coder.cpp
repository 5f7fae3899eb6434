#include "net/stream_coder.h"

#include <bit>
#include <cstring>

namespace QNet {

StreamCoder::StreamCoder(std::uint32_t seed, std::uint64_t directionKey)
    : state_(((std::uint64_t{seed} << 32) | seed) ^ directionKey) {}

std::uint64_t StreamCoder::NextBlock() {
  // SplitMix64: cheap, fully specified in a few lines, so any server can reproduce it.
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

void StreamCoder::Apply(std::span<std::uint8_t> bytes) {
  std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  // Finish the block a previous call left half used.
  while (n != 0 && used_ < 8) {
    *p++ ^= static_cast<std::uint8_t>(block_ >> (8 * used_++));
    --n;
  }
  // Whole blocks: on a little-endian machine the block's bytes, lowest first, are its memory order.
  while (n >= 8) {
    const std::uint64_t k = NextBlock();
    if constexpr (std::endian::native == std::endian::little) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      word ^= k;
      std::memcpy(p, &word, 8);
    } else {
      for (unsigned i = 0; i < 8; ++i) p[i] ^= static_cast<std::uint8_t>(k >> (8 * i));
    }
    p += 8;
    n -= 8;
  }
  // A tail starts a block that the next call finishes.
  if (n != 0) {
    block_ = NextBlock();
    used_ = 0;
    while (n != 0) {
      *p++ ^= static_cast<std::uint8_t>(block_ >> (8 * used_++));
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
