// The UTF-8 codec: well-formed text at every length boundary, the Unicode standard's ill-formed
// examples (one U+FFFD per maximal subpart), encoding, and UTF-16 both ways.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/utf8.h"

namespace engine::utf8 {
namespace {

// Runs one table of byte strings and expected code points through three checks: decoding with
// Next, decoding with Decode while adding up the lengths it reports, and encoding back with
// Append. Separate tests then cover subpart lengths, values that can't be encoded and UTF-16
// conversion. In the table, R marks each place where ill-formed bytes must give a replacement.
constexpr char32_t R = kReplacement;

std::vector<char32_t> DecodeAll(std::string_view text) {
  std::vector<char32_t> out;
  // Next moves pos forward itself, so the loop has no step of its own and ends only because each
  // call consumes input.
  for (std::size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
  return out;
}

struct Case {
  const char* name;
  // A std::string rather than a char pointer, so that a text can hold a zero byte; the "Nul" case
  // passes its length for the same reason.
  std::string bytes;
  std::vector<char32_t> codePoints;
};

// Letters after a byte are often written as escapes, because a hex escape takes in every hex digit
// that follows: \x82A would be one number, not a byte and an 'A'.
const Case kCases[] = {
    {"Ascii", "a\x7F", {U'a', 0x7F}},
    {"LengthBoundaries",
     "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     {0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
    {"AroundSurrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
    {"Nul", std::string("\0", 1), {0}},
    // The standard's own examples, byte for byte.
    {"MixedSubparts", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
    {"Overlong", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", {R, R, R, R, R, R, R, R, U'A'}},
    {"Surrogates", "\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41", {R, R, R, R, R, R, R, R, U'A'}},
    {"BeyondU10FFFF", "\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42", {R, R, R, R, R, U'A', R, R, U'B'}},
    {"Truncated", "\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41", {R, R, R, R, U'A'}},
    {"TruncatedAtEnd", "a\xF0\x9F\x98", {U'a', R}},
    {"LoneContinuation", "\x80", {R}},
    {"NeverALead", "\xC1\xBF\xF5\x80\xF8\xFE\xFF", {R, R, R, R, R, R, R}},
};

class Utf8Decode : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8Decode, GivesTheseCodePoints) { EXPECT_EQ(DecodeAll(GetParam().bytes), GetParam().codePoints); }

TEST_P(Utf8Decode, StrictFormReportsEachReplacementAndCoversEveryByte) {
  const std::string& bytes = GetParam().bytes;
  std::size_t pos = 0;
  for (const char32_t expected : GetParam().codePoints) {
    ASSERT_LT(pos, bytes.size());
    const Decoded d = Decode(bytes, pos);
    EXPECT_EQ(d.codePoint, expected) << "at byte " << pos;
    // Every test text holds no literal U+FFFD, so a replacement always means bad input.
    EXPECT_EQ(d.valid, expected != R) << "at byte " << pos;
    // A length of zero would leave pos in place, and the following checks would read the same
    // bytes again.
    ASSERT_GE(d.length, 1u);
    pos += d.length;
  }
  EXPECT_EQ(pos, bytes.size());
}

TEST_P(Utf8Decode, EncodingTheCodePointsGivesBackTheWellFormedText) {
  std::string encoded;
  for (const char32_t cp : GetParam().codePoints) Append(encoded, cp);
  EXPECT_EQ(DecodeAll(encoded), GetParam().codePoints);
  const auto& cps = GetParam().codePoints;
  // A replacement is encoded as its own three bytes, not as the bad bytes it stood for, so only
  // well-formed texts come back byte for byte.
  if (std::find(cps.begin(), cps.end(), R) == cps.end()) {
    EXPECT_EQ(encoded, GetParam().bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Text, Utf8Decode, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(Utf8, StrictFormGivesTheMaximalSubpartLength) {
  const std::string text = "\xF1\x80\x80\xE1\x80\xC2";
  // F1 announces four bytes but only two continuations follow, so the subpart is 3 long. E1 80 is
  // cut off by C2, giving 2, and C2 ends the text, giving 1.
  EXPECT_EQ(Decode(text, 0).length, 3u);
  EXPECT_EQ(Decode(text, 3).length, 2u);
  EXPECT_EQ(Decode(text, 5).length, 1u);
  const Decoded emoji = Decode("\xF0\x9F\x98\x80", 0);
  EXPECT_TRUE(emoji.valid);
  EXPECT_EQ(emoji.codePoint, 0x1F600u);
  EXPECT_EQ(emoji.length, 4u);
  EXPECT_TRUE(Decode("\xEF\xBF\xBD", 0).valid) << "a literal U+FFFD is well-formed";
}

TEST(Utf8, AppendReplacesWhatIsNoScalarValue) {
  // Both ends of the surrogate range, the first value above 0x10FFFF and the largest 32-bit value.
  for (const char32_t bad : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000), char32_t(0xFFFFFFFF)}) {
    std::string out = "x";
    Append(out, bad);
    EXPECT_EQ(out, "x\xEF\xBF\xBD") << std::hex << static_cast<std::uint32_t>(bad);
  }
}

TEST(Utf8, Utf16BothWays) {
  // For the last character, 0x1F600 - 0x10000 = 0xF600; its upper ten bits, 0x3D, give 0xD83D and
  // its lower ten, 0x200, give 0xDE00.
  EXPECT_EQ(ToUtf16("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), (std::u16string{u'a', 0xE9, 0x4E2D, 0xD83D, 0xDE00}));
  EXPECT_EQ(ToUtf16("\xE4\xB8"), std::u16string(1, u'\xFFFD')) << "bad input reads as U+FFFD per subpart";
  EXPECT_EQ(FromUtf16(std::u16string{u'a', 0xE9, 0x4E2D, 0xD83D, 0xDE00}), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  // The highest surrogate pair makes U+10FFFF, the last code point.
  EXPECT_EQ(FromUtf16(std::u16string{0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF");
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(FromUtf16(std::u16string{u'a', 0xD83D}), "a" + r) << "a high surrogate at the end";
  EXPECT_EQ(FromUtf16(std::u16string{0xDE00, u'b'}), r + "b") << "a low surrogate alone";
  EXPECT_EQ(FromUtf16(std::u16string{0xD83D, u'b', 0xD83D, 0xDE00}), r + "b\xF0\x9F\x98\x80")
      << "a high surrogate before a non-surrogate, then a pair";
  EXPECT_EQ(FromUtf16(std::u16string{0xDE00, 0xD83D}), r + r) << "a pair in the wrong order";
}

}  // namespace
}  // namespace engine::utf8
