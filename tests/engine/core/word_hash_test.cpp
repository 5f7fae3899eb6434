// The word hash under the engine's name hash: tails read in place, every byte counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/string_hash.h"
#include "engine/core/word_hash.h"

namespace {

// The same hash, byte by byte: every word copied zero-padded.
std::uint64_t ZeroPaddedHash(std::string_view s) {
  std::uint64_t h = 0x243F6A8885A308D3ull ^ (s.size() * 0x9E3779B97F4A7C15ull);
  for (std::size_t i = 0; i < s.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, s.data() + i, std::min<std::size_t>(8, s.size() - i));
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    if (i + 8 <= s.size()) h ^= h >> 29;
  }
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

// Every length up to five words, each text in a heap block of exactly its size (so that a read past
// its end is caught under the address sanitizer): the tail, read in place, hashes as the zero-padded
// word would, and a change at any place makes the texts unequal.
TEST(WordHash, TailsReadInPlaceHashAsZeroPaddedAndEveryByteCounts) {
  std::mt19937 random(11);
  for (std::size_t length = 0; length <= 40; ++length) {
    auto text = std::make_unique<char[]>(length);
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(random());
    const std::string_view view(text.get(), length);
    ASSERT_EQ(engine::HashWords(view), ZeroPaddedHash(view)) << length;
    auto copy = std::make_unique<char[]>(length);
    if (length > 0) std::memcpy(copy.get(), text.get(), length);
    const std::string_view same(copy.get(), length);
    ASSERT_TRUE(engine::WordsEqual(view, same)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      copy[at] = static_cast<char>(copy[at] ^ 1);
      EXPECT_FALSE(engine::WordsEqual(view, same)) << at << " of " << length;
      EXPECT_NE(engine::HashWords(view), engine::HashWords(same)) << at << " of " << length;
      copy[at] = static_cast<char>(copy[at] ^ 1);
    }
  }
  EXPECT_FALSE(engine::WordsEqual("ab", "abc"));
}

// 0 stands for "not made yet" in a request's key hash (and for a skipped dependency): no short name,
// the empty one above all, may hash to it.
TEST(StringToHash, NoShortNameHashesToZero) {
  EXPECT_NE(engine::StringToHash(""), 0);
  for (std::size_t length = 1; length <= 3; ++length) {
    for (int last = 0; last < 256; ++last) {
      std::string name(length, 'a');
      name.back() = static_cast<char>(last);
      ASSERT_NE(engine::StringToHash(name), 0) << length << " " << last;
    }
  }
}

}  // namespace
