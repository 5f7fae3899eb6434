// The stream coder: known keystream bytes (the values docs/protocol.md gives servers), separate
// directions, coding that does not depend on how the stream is cut into calls, and every wide loop
// this machine can run against the algorithm written out plainly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "net/stream_coder.h"
#include "stream_coder_wide.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using QNet::CoderRole;
using QNet::Encoder;

Bytes Keystream(Encoder& encoder, bool send, std::size_t n) {
  Bytes bytes(n, 0);
  send ? encoder.Encode(bytes) : encoder.Decode(bytes);
  return bytes;
}

TEST(StreamCoderTest, KnownKeystreamForBothDirections) {
  Encoder client(0x12345678, CoderRole::Client);
  EXPECT_EQ(Keystream(client, true, 16), (Bytes{0xc6, 0x16, 0x58, 0x65, 0x67, 0x2c, 0xf1, 0x39, 0xb3, 0xf7,
                                                0x7e, 0xb3, 0xee, 0x26, 0x53, 0xe5}));
  EXPECT_EQ(Keystream(client, false, 16), (Bytes{0xf2, 0xb0, 0x53, 0xe5, 0x80, 0x30, 0x52, 0xff, 0x57, 0x06,
                                                 0x36, 0xf2, 0xdb, 0x57, 0x22, 0x14}));
  Encoder zero(0);
  EXPECT_EQ(Keystream(zero, true, 8), (Bytes{0x40, 0xc5, 0xb5, 0xfd, 0x06, 0x3f, 0x9a, 0x5a}));
}

TEST(StreamCoderTest, ServerDecodesWhatTheClientEncodesAndBack) {
  Encoder client(77, CoderRole::Client);
  Encoder server(77, CoderRole::Server);
  Bytes plain(1000);
  std::iota(plain.begin(), plain.end(), 0);
  for (int round = 0; round < 3; ++round) {
    Bytes up = plain;
    client.Encode(up);
    EXPECT_NE(up, plain);
    server.Decode(up);
    EXPECT_EQ(up, plain);
    Bytes down = plain;
    server.Encode(down);
    client.Decode(down);
    EXPECT_EQ(down, plain);
  }
}

TEST(StreamCoderTest, HowTheStreamIsCutIntoCallsDoesNotMatter) {
  Bytes whole(203);
  std::iota(whole.begin(), whole.end(), 1);
  Bytes once = whole;
  Encoder(9).Encode(once);
  // Header then body, single bytes, and odd cuts across block boundaries.
  for (const std::vector<std::size_t>& cuts : {std::vector<std::size_t>{4, 199}, std::vector<std::size_t>(203, 1),
                                               std::vector<std::size_t>{3, 5, 7, 0, 9, 100, 79}}) {
    Encoder pieces(9);
    Bytes coded = whole;
    std::size_t at = 0;
    for (const std::size_t n : cuts) {
      pieces.Encode(std::span(coded).subspan(at, n));
      at += n;
    }
    ASSERT_EQ(at, coded.size());
    EXPECT_EQ(coded, once);
  }
}

TEST(StreamCoderTest, CodingIntoAnotherBufferGivesTheInPlaceBytesAndKeepsTheSource) {
  Bytes whole(517);
  std::iota(whole.begin(), whole.end(), 3);
  Bytes once = whole;
  Encoder(11).Encode(once);
  // Cuts that start and end inside blocks, runs of whole blocks past the four-block step, and a
  // mix of copying and in-place calls on one coder.
  for (const std::vector<std::size_t>& cuts : {std::vector<std::size_t>{517}, std::vector<std::size_t>{4, 60, 453},
                                               std::vector<std::size_t>{1, 39, 33, 0, 7, 437}}) {
    Encoder pieces(11);
    const Bytes source = whole;
    Bytes coded(whole.size(), 0xEE);
    std::size_t at = 0;
    bool copy = true;
    for (const std::size_t n : cuts) {
      if (copy) {
        pieces.EncodeInto(std::span(source).subspan(at, n), std::span(coded).subspan(at, n));
      } else {
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(at), n, coded.begin() + static_cast<std::ptrdiff_t>(at));
        pieces.Encode(std::span(coded).subspan(at, n));
      }
      copy = !copy;
      at += n;
    }
    ASSERT_EQ(at, coded.size());
    EXPECT_EQ(coded, once);
    EXPECT_EQ(source, whole);
  }
  // Decoding into a buffer undoes the other side's coding.
  Encoder client(5, CoderRole::Client);
  Encoder server(5, CoderRole::Server);
  Bytes up = whole;
  client.Encode(up);
  Bytes plain(up.size());
  server.DecodeInto(up, plain);
  EXPECT_EQ(plain, whole);
}

TEST(StreamCoderTest, LongRunsCodeAsBlockByBlock) {
  // One long call takes the wide loop (several blocks mixed side by side); 8-byte calls take one block
  // at a time. Runs start inside a block and end past the wide loop's step, for both directions.
  for (const std::size_t start : {std::size_t{0}, std::size_t{3}, std::size_t{7}}) {
    for (const std::size_t length : {std::size_t{64}, std::size_t{131}, std::size_t{4109}}) {
      SCOPED_TRACE(testing::Message() << "start " << start << ", length " << length);
      Bytes plain(start + length);
      std::iota(plain.begin(), plain.end(), 7);
      Encoder wide(0xA5A5F00D);
      Encoder narrow(0xA5A5F00D);
      Bytes once = plain;
      wide.Decode(std::span(once).first(start));
      wide.Decode(std::span(once).subspan(start));
      Bytes blocks = plain;
      narrow.Decode(std::span(blocks).first(start));
      // The rest of the started block, then whole blocks and a tail.
      std::size_t at = start;
      const std::size_t head = (8 - start % 8) % 8;
      narrow.Decode(std::span(blocks).subspan(at, std::min(head, length)));
      at += std::min(head, length);
      for (; at < blocks.size(); at += 8) narrow.Decode(std::span(blocks).subspan(at, std::min<std::size_t>(8, blocks.size() - at)));
      EXPECT_EQ(once, blocks);
      // Both coders stand at the same position afterwards.
      EXPECT_EQ(Keystream(wide, false, 40), Keystream(narrow, false, 40));
    }
  }
}

TEST(StreamCoderTest, SeedsAndDirectionsGiveDifferentStreams) {
  Encoder a(1), b(2);
  const Bytes aSend = Keystream(a, true, 32);
  EXPECT_NE(aSend, Keystream(b, true, 32));
  EXPECT_NE(aSend, Keystream(a, false, 32));
}

// SplitMix64 as docs/protocol.md gives it: each block steps the state, then mixes it.
std::uint64_t ReferenceBlock(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

TEST(StreamCoderTest, EveryWideLoopOfThisMachineCodesAsTheAlgorithmSays) {
  // The coder uses only the fastest loop, so the others are checked here or nowhere on this machine.
  const std::uint64_t states[] = {0, 0x123456789ABCDEF0ULL, ~std::uint64_t{0}};
  for (const QNet::detail::WideLoop& loop : QNet::detail::WideLoops()) {
    for (const std::uint64_t start : states) {
      // Whole pieces only: the loop leaves the tail (all of 63 bytes, 37 of the last size) to the caller.
      for (const std::size_t n : {std::size_t{63}, std::size_t{64}, std::size_t{4 * 64 + 37}}) {
        SCOPED_TRACE(testing::Message() << loop.name << ", state " << start << ", " << n << " bytes");
        Bytes source(n);
        std::iota(source.begin(), source.end(), 11);
        Bytes expected = source;
        std::uint64_t reference = start;
        const std::size_t whole = n / 64 * 64;
        for (std::size_t at = 0; at < whole; at += 8) {
          const std::uint64_t block = ReferenceBlock(reference);
          for (unsigned i = 0; i < 8; ++i) expected[at + i] ^= static_cast<std::uint8_t>(block >> (8 * i));
        }
        // Into another buffer, then in place.
        Bytes coded(n, 0xEE);
        std::uint64_t state = start;
        EXPECT_EQ(loop.code(state, source.data(), coded.data(), n), whole);
        EXPECT_EQ(state, reference);
        EXPECT_TRUE(std::equal(coded.begin(), coded.begin() + static_cast<std::ptrdiff_t>(whole), expected.begin()));
        EXPECT_TRUE(std::all_of(coded.begin() + static_cast<std::ptrdiff_t>(whole), coded.end(),
                                [](std::uint8_t b) { return b == 0xEE; }));
        Bytes inPlace = source;
        state = start;
        loop.code(state, inPlace.data(), inPlace.data(), n);
        EXPECT_EQ(inPlace, expected);
      }
    }
  }
}

}  // namespace
