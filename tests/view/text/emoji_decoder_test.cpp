// EmojiDecoder: encoding, the plain form and the emoji test over a table of strings (keycaps, flags,
// the code1-only U+24C2, unlisted emoji, broken surrogates), the tables' sizes and order, and the
// script surface as scripts call it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "view/text/emoji_decoder.h"
#include "text_fixture.h"

namespace view_text_test {
namespace {

using Vantor::View::EmojiDecoder;

// U+2259 around a name: a picture code.
std::u16string Code(const std::u16string& name) { return u"\u2259" + name + u"\u2259"; }

struct EmojiCase {
  const char* label;
  std::u16string input;
  std::u16string encoded;
  std::u16string plain;
  bool contains;
};

class EmojiTableTest : public ::testing::TestWithParam<EmojiCase> {};

TEST_P(EmojiTableTest, EncodesPlainsAndDetects) {
  const EmojiCase& c = GetParam();
  EXPECT_EQ(EmojiDecoder::instance()->EncodeEmoji(c.input), c.encoded);
  EXPECT_EQ(EmojiDecoder::FinalFormatEmoji(c.input), c.plain);
  EXPECT_EQ(EmojiDecoder::ContainsEmoji(c.input), c.contains);
}

INSTANTIATE_TEST_SUITE_P(
    Emoji, EmojiTableTest,
    ::testing::Values(
        EmojiCase{"Pair", u"a\U0001F600b", u"a" + Code(u"d83dde00") + u"b", u"a*b", true},
        EmojiCase{"Keycap", u"1\u20E3", Code(u"003120e3"), u"*", true},
        EmojiCase{"HashKeycap", u"#\u20E3", Code(u"002320e3"), u"*", true},
        EmojiCase{"DigitAlone", u"1", u"1", u"1", false},
        // Any unit before U+20E3 is an emoji to the test; only the listed keycaps have pictures.
        EmojiCase{"UnlistedKeycap", u"x\u20E3", u"*", u"*", true},
        EmojiCase{"OneUnit", u"\u00A9", Code(u"00a9"), u"*", true},
        EmojiCase{"UnlistedOneUnit", u"\u2603", u"*", u"*", true},
        // Listed for a picture, but no emoji to the test.
        EmojiCase{"CircledM", u"\u24C2", Code(u"24c2"), u"\u24C2", false},
        EmojiCase{"Flag", u"\U0001F1EF\U0001F1F5", Code(u"d83cddefd83cddf5"), u"**", true},
        EmojiCase{"UnlistedFlag", u"\U0001F1E6\U0001F1E6", u"**", u"**", true},
        EmojiCase{"LoneRegionalIndicator", u"\U0001F1E6", u"*", u"*", true},
        // A pair outside U+1D000-U+1F9FF is no emoji.
        EmojiCase{"PairOutsideTheBlock", u"\U00020000", u"\U00020000", u"\U00020000", false},
        // A code1 unit wins over the longer sequence it starts.
        EmojiCase{"Code1First", u"\u00A9\u20E3", Code(u"00a9") + u"\u20E3", u"*", true},
        EmojiCase{"NoEmoji", u"plain text 123", u"plain text 123", u"plain text 123", false},
        EmojiCase{"Empty", u"", u"", u"", false},
        EmojiCase{"LoneHighAtEnd", std::u16string(u"ab") + char16_t(0xD83D), std::u16string(u"ab") + char16_t(0xD83D),
                  std::u16string(u"ab") + char16_t(0xD83D), false},
        // A high surrogate before a plain unit neither counts nor swallows that unit.
        EmojiCase{"HighBeforePlain", std::u16string(1, char16_t(0xD83D)) + u"x\U0001F600",
                  std::u16string(1, char16_t(0xD83D)) + u"x" + Code(u"d83dde00"),
                  std::u16string(1, char16_t(0xD83D)) + u"x*", true},
        EmojiCase{"LoneLow", std::u16string(1, char16_t(0xDE00)) + u"a", std::u16string(1, char16_t(0xDE00)) + u"a",
                  std::u16string(1, char16_t(0xDE00)) + u"a", false}),
    [](const ::testing::TestParamInfo<EmojiCase>& param) { return std::string(param.param.label); });

TEST(EmojiDecoderTest, TheTablesHoldTheListedEntriesInAscendingOrder) {
  const auto one = EmojiDecoder::code1();
  const auto two = EmojiDecoder::code2();
  const auto four = EmojiDecoder::code4();
  EXPECT_EQ(one.size(), 117u);
  EXPECT_EQ(two.size(), 718u);
  EXPECT_EQ(four.size(), 10u);
  EXPECT_TRUE(std::is_sorted(one.begin(), one.end()));
  EXPECT_TRUE(std::is_sorted(two.begin(), two.end()));
  EXPECT_TRUE(std::is_sorted(four.begin(), four.end()));
  EXPECT_EQ(one.front(), u'\u00A9');
  EXPECT_EQ(one.back(), u'\u3299');
  EXPECT_EQ(two.front(), (std::array<char16_t, 2>{u'#', 0x20E3}));
  EXPECT_EQ(two.back(), (std::array<char16_t, 2>{0xD83D, 0xDEC5}));  // U+1F6C5
  // Every listed entry is found where it stands, and each is encoded on its own.
  for (char16_t u : one) EXPECT_TRUE(EmojiDecoder::FindCode1(std::u16string(1, u), 0)) << int(u);
  for (const auto& p : two) EXPECT_TRUE(EmojiDecoder::FindCode2(std::u16string(p.begin(), p.end()), 0));
  for (const auto& f : four) EXPECT_TRUE(EmojiDecoder::FindCode4(std::u16string(f.begin(), f.end()), 0));
}

TEST(EmojiDecoderTest, TheEmojiTestCountsUnitsAndTheFindsNeedRoom) {
  struct Row {
    std::u16string s;
    std::size_t index;
    int units;
  };
  const Row rows[] = {
      {u"a\U0001F600", 1, 2}, {u"a\U0001F600", 2, 0}, {u"\u2602", 0, 1}, {u"\u2328", 0, 1},
      {u"\u24C2", 0, 0},      {u"a", 5, 0},           {u"\U0001D000", 0, 2}, {u"\U0001FA00", 0, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(EmojiDecoder::IS_EMOJI(r.s, r.index), r.units) << r.index;
  EXPECT_FALSE(EmojiDecoder::FindCode2(u"1", 0));  // index must be below length - 1
  EXPECT_FALSE(EmojiDecoder::FindCode4(u"\U0001F1EF\U0001F1F5", 1));
  EXPECT_EQ(EmojiDecoder::EncodeName(u"\U0001F600", 0, 2), "d83dde00");
  EXPECT_EQ(EmojiDecoder::EncodeName(u"a", 0, 9), "0061");
}

class EmojiScriptTest : public TextTest {};

TEST_F(EmojiScriptTest, ScriptsEncodeThroughTheInstanceAndCallTheStatics) {
  EXPECT_EQ(Eval("EmojiDecoder.instance:EncodeEmoji('a\\240\\159\\152\\128b')"),
            "a\xE2\x89\x99" "d83dde00\xE2\x89\x99" "b");
  EXPECT_EQ(Eval("EmojiDecoder.FinalFormatEmoji('a\\240\\159\\152\\128b')"), "a*b");
  EXPECT_EQ(Eval("EmojiDecoder.ContainsEmoji('\\226\\152\\131')"), "true");  // U+2603
  EXPECT_EQ(Eval("EmojiDecoder.ContainsEmoji('plain')"), "false");
  // The instance can be replaced by scripts; a cleared one is made again on the next read.
  Run("EmojiDecoder.instance = EmojiDecoder()");
  EXPECT_EQ(Eval("EmojiDecoder.instance:EncodeEmoji('\\194\\169')"), "\xE2\x89\x99" "00a9\xE2\x89\x99");
  Run("EmojiDecoder.instance = nil");
  EXPECT_EQ(Eval("EmojiDecoder.instance ~= nil"), "true");
  EXPECT_EQ(Eval("select(1, pcall(EmojiDecoder.FinalFormatEmoji, nil))"), "false");
}

}  // namespace
}  // namespace view_text_test
