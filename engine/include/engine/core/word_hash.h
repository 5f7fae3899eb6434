#pragma once
// Text hashed and compared eight bytes at a time, for names looked up many times a frame (the name
// hash StringToHash, the loader's bundle and asset keys, the bundle index): a byte-wise hash spends a
// dependent multiply on every byte.
//
// HashWords and WordsEqual take a transform applied to every word read (identity for exact keys; a
// case fold for the bundle index's case-insensitive names), so that both kinds share one loop. The
// last partial word is read zero-padded, and the length is part of the hash.
// TextHash is the exact-key hash for std::string-keyed maps.
//
// Thread: pure functions; any thread.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

namespace word_hash_detail {
inline constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
// Where every hash starts, so that no short text (the empty one above all) hashes to 0.
inline constexpr std::uint64_t kSeed = 0x243F6A8885A308D3ull;

inline std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

inline std::uint64_t FullWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// The `size % 8` (one to seven) bytes after the last full word of a text of `size` bytes, zero-padded,
// read with loads that stay inside the text: a copy of a variable length would be a library call.
inline std::uint64_t TailWord(const char* text, std::size_t size) {
  const std::size_t rest = size & 7;
  if constexpr (std::endian::native != std::endian::little) {
    std::uint64_t word = 0;
    std::memcpy(&word, text + size - rest, rest);
    return word;
  } else if (size >= 8) {
    return FullWord(text + size - 8) >> (8 * (8 - rest));  // the last bytes, moved to the bottom
  } else if (size >= 4) {
    std::uint32_t low, high;  // overlapping where size < 8: the same bytes at the same places
    std::memcpy(&low, text, 4);
    std::memcpy(&high, text + size - 4, 4);
    return low | (std::uint64_t{high} << (8 * (size - 4)));
  } else {
    auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(text[at])} << (8 * at); };
    return byte(0) | byte(size / 2) | byte(size - 1);
  }
}
}  // namespace word_hash_detail

struct SameWord {
  std::uint64_t operator()(std::uint64_t word) const { return word; }
};

template <class Transform = SameWord>
std::uint64_t HashWords(std::string_view s, Transform transform = {}) {
  using namespace word_hash_detail;
  std::uint64_t h = kSeed ^ (s.size() * kGolden);
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    h = (h ^ transform(FullWord(s.data() + i))) * kGolden;
    h ^= h >> 29;
  }
  if (i < s.size()) h = (h ^ transform(TailWord(s.data(), s.size()))) * kGolden;
  return Mix(h);
}

template <class Transform = SameWord>
bool WordsEqual(std::string_view a, std::string_view b, Transform transform = {}) {
  using namespace word_hash_detail;
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    if (transform(FullWord(a.data() + i)) != transform(FullWord(b.data() + i))) return false;
  }
  return i == a.size() || transform(TailWord(a.data(), a.size())) == transform(TailWord(b.data(), b.size()));
}

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return static_cast<std::size_t>(HashWords(s)); }
};

}  // namespace engine
