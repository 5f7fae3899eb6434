// Text layout: exact numbers with the test font (size 10: ascent 8, descent 2, line 10, narrow
// glyphs 5 wide, wide ones 10), tables of alignment x overflow x wrap, breaking, tags, surrogate
// pairs, rounding at scales 1 and 1.5, preferred sizes and the cache; DejaVu Sans against
// FreeType's own advances.
#include "engine/ui/text_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "freetype_reference.h"

namespace text_test {
namespace {

using engine::Color32;
using engine::Font;
using engine::FontStyle;
using engine::HorizontalWrapMode;
using engine::TextAnchor;
using engine::TextGenerationSettings;
using engine::TextGenerator;
using engine::Vector2;
using engine::Vector3;
using engine::VerticalWrapMode;

constexpr HorizontalWrapMode kWrap = HorizontalWrapMode::Wrap;
constexpr HorizontalWrapMode kNoWrap = HorizontalWrapMode::Overflow;
constexpr VerticalWrapMode kTruncate = VerticalWrapMode::Truncate;
constexpr VerticalWrapMode kAllLines = VerticalWrapMode::Overflow;

class TextGeneratorTest : public ::testing::Test {
 protected:
  // A box of 30 x 25 units with its pivot at the top-left corner: x runs right from 0, y down from 0.
  TextGeneratorTest() {
    settings_.font = font_;
    settings_.fontSize = 10;
    settings_.pivot = {0.0f, 1.0f};
    settings_.generationExtents = {30.0f, 25.0f};
  }
  ~TextGeneratorTest() override { engine::AssetStore::Instance().DestroyAll(); }

  TextGenerationSettings With(TextAnchor anchor, HorizontalWrapMode h, VerticalWrapMode v) const {
    TextGenerationSettings s = settings_;
    s.textAnchor = anchor;
    s.horizontalOverflow = h;
    s.verticalOverflow = v;
    return s;
  }
  std::vector<int> Starts() const {
    std::vector<int> starts;
    for (const engine::UILineInfo& line : generator_.Lines()) starts.push_back(line.startCharIdx);
    return starts;
  }
  std::vector<float> Tops() const {
    std::vector<float> tops;
    for (const engine::UILineInfo& line : generator_.Lines()) tops.push_back(line.topY);
    return tops;
  }
  // Corner 0..3 (top-left, top-right, bottom-right, bottom-left) of character i.
  Vector3 Corner(int i, int corner) const { return generator_.Vertices().at(std::size_t(i) * 4 + corner).position; }
  Vector2 TopLeft(int i) const { return {Corner(i, 0).x, Corner(i, 0).y}; }

  Font* font_ = engine::CreateTestFont();
  TextGenerationSettings settings_;
  TextGenerator generator_;
};

#define EXPECT_POINT(actual, ex, ey)            \
  do {                                          \
    const auto point_ = (actual);               \
    EXPECT_FLOAT_EQ(point_.x, (ex)) << #actual; \
    EXPECT_FLOAT_EQ(point_.y, (ey)) << #actual; \
  } while (false)

// "aaa bbb ccc" wraps in 30 pixels as "aaa " / "bbb " / "ccc" (each 15 wide without its space);
// 25 pixels of height hold two lines of 10.
TEST_F(TextGeneratorTest, AlignmentOverflowAndWrapPlaceTheLines) {
  struct Case {
    TextAnchor anchor;
    HorizontalWrapMode h;
    VerticalWrapMode v;
    std::vector<int> starts;
    std::vector<float> tops;
    std::vector<float> lineLeft;  // the x of each line's first glyph
    int visible;
  };
  const std::vector<Case> cases = {
      {TextAnchor::UpperLeft, kWrap, kTruncate, {0, 4}, {0, -10}, {0, 0}, 8},
      {TextAnchor::UpperLeft, kWrap, kAllLines, {0, 4, 8}, {0, -10, -20}, {0, 0, 0}, 11},
      {TextAnchor::UpperLeft, kNoWrap, kTruncate, {0}, {0}, {0}, 11},
      {TextAnchor::MiddleLeft, kWrap, kAllLines, {0, 4, 8}, {2.5f, -7.5f, -17.5f}, {0, 0, 0}, 11},
      {TextAnchor::MiddleCenter, kWrap, kTruncate, {0, 4}, {-2.5f, -12.5f}, {8, 8}, 8},
      {TextAnchor::MiddleCenter, kWrap, kAllLines, {0, 4, 8}, {2.5f, -7.5f, -17.5f}, {8, 8, 8}, 11},
      {TextAnchor::UpperRight, kNoWrap, kTruncate, {0}, {0}, {-25}, 11},
      {TextAnchor::LowerCenter, kNoWrap, kAllLines, {0}, {-15}, {-12}, 11},
      {TextAnchor::LowerRight, kWrap, kTruncate, {0, 4}, {-5, -15}, {15, 15}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << int(c.anchor) << " h " << int(c.h) << " v " << int(c.v));
    ASSERT_TRUE(generator_.Populate("aaa bbb ccc", With(c.anchor, c.h, c.v)));
    EXPECT_EQ(Starts(), c.starts);
    EXPECT_EQ(Tops(), c.tops);
    EXPECT_EQ(generator_.CharacterCount(), 11);
    EXPECT_EQ(generator_.CharacterCountVisible(), c.visible);
    EXPECT_EQ(generator_.VertexCount(), c.visible * 4 + 4);
    for (std::size_t line = 0; line < c.starts.size(); ++line) {
      EXPECT_EQ(generator_.Lines()[line].height, 10);
      EXPECT_POINT(TopLeft(c.starts[line]), c.lineLeft[line], c.tops[line]);
    }
  }
}

TEST_F(TextGeneratorTest, QuadsRunTopLeftTopRightBottomRightBottomLeftThenFourMore) {
  ASSERT_TRUE(generator_.Populate("aaa bbb ccc", With(TextAnchor::UpperLeft, kWrap, kTruncate)));
  EXPECT_POINT(Corner(1, 0), 5, 0);
  EXPECT_POINT(Corner(1, 1), 10, 0);
  EXPECT_POINT(Corner(1, 2), 10, -10);
  EXPECT_POINT(Corner(1, 3), 5, -10);
  for (int corner = 0; corner < 4; ++corner) {
    EXPECT_POINT(Corner(3, corner), 15, -8);  // the space: an empty quad at the pen on the baseline
    EXPECT_POINT(Corner(8, corner), 20, -18);  // the closing four: the pen after "bbb "
  }
  // UVs are the glyph's own corners in the font's atlas.
  const engine::CharacterInfo a = *font_->GetCharacterInfo(U'a', 10);
  EXPECT_EQ(generator_.Vertices()[0].uv, a.uvTopLeft());
  EXPECT_EQ(generator_.Vertices()[2].uv, a.uvBottomRight());
  EXPECT_EQ(generator_.Vertices()[0].color, Color32(255, 255, 255, 255));
}

TEST_F(TextGeneratorTest, LinesBreakAtSpacesWideCharactersAndLongWords) {
  struct Case {
    std::string text;
    float width;
    std::vector<int> starts;
  };
  const std::vector<Case> cases = {
      {"ab\ncd\n", 100, {0, 3, 6}},                                // a final line break opens an empty line
      {"", 100, {0}},                                              // an empty text has one empty line
      {"aaaaaaaa", 12, {0, 2, 4, 6}},                              // a word longer than the line
      {"abc", 0, {0, 1, 2}},                                       // every line keeps one character
      {"a b", 5, {0, 2}},                                          // the space hangs on the first line
      {"aa  bb", 12, {0, 4}},                                      // so do several
      {"\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97", 25, {0, 2}},  // between wide characters
      {"a bc\xe6\xbc\xa2", 22, {0, 4}},                             // before a wide one, not at the space
      {"ab\xe6\xbc\xa2", 12, {0, 2}},
      {"\xe6\xbc\xa2" "ab", 18, {0, 1}},                               // after a wide one
      {"a\xf0\x9f\x98\x80" "b", 12, {0, 1, 3}},                    // a pair stays together
  };
  settings_.generationExtents.y = 1000;
  for (const Case& c : cases) {
    settings_.generationExtents.x = c.width;
    ASSERT_TRUE(generator_.Populate(c.text, settings_));
    EXPECT_EQ(Starts(), c.starts) << c.text;
  }
}

TEST_F(TextGeneratorTest, SpacesAtAWrapHangButTypedOnesCount) {
  settings_.generationExtents = {12, 100};
  ASSERT_TRUE(generator_.Populate("ab cd", With(TextAnchor::UpperRight, kWrap, kAllLines)));
  EXPECT_POINT(TopLeft(0), 2, 0);  // "ab " is 10 wide at the right edge
  EXPECT_POINT(TopLeft(3), 2, -10);
  settings_.generationExtents = {30, 100};
  ASSERT_TRUE(generator_.Populate("ab ", With(TextAnchor::UpperRight, kNoWrap, kAllLines)));
  EXPECT_POINT(TopLeft(0), 15, 0);
  EXPECT_FLOAT_EQ(generator_.GetPreferredWidth("ab ", settings_), 15);
}

TEST_F(TextGeneratorTest, TagsGiveNoCharacters) {
  struct Case {
    std::string text;
    bool richText;
    int characters;
  };
  const std::vector<Case> cases = {
      {"<b>a</b>b", true, 2},
      {"<i>a</i>", true, 1},
      {"<color=#ff0000>a</color>", true, 1},
      {"<color=#FF000080>a</color>", true, 1},
      {"<color=red>a</color>", true, 1},
      {"<color=\"red\">a</color>", true, 1},
      {"<size=20>a</size>", true, 1},
      {"<b>a", true, 1},                        // an open tag holds to the end
      {"<b><i>a</b></i>", true, 1},
      {"a</b>", true, 5},                       // nothing open to close: text
      {"<x>a", true, 4},                        // unknown: text
      {"<b >a", true, 5},
      {"<color=nope>a</color>", true, 21},      // a bad value: text, and so is the closing tag
      {"<size=abc>a", true, 11},
      {"<size>a", true, 7},
      {"a < b > c", true, 9},
      {"<b>a</b>", false, 8},                   // rich text off: every tag is text
  };
  settings_.generationExtents = {1000, 100};
  for (const Case& c : cases) {
    settings_.richText = c.richText;
    ASSERT_TRUE(generator_.Populate(c.text, settings_));
    EXPECT_EQ(generator_.CharacterCount(), c.characters) << c.text;
    EXPECT_EQ(generator_.VertexCount(), c.characters * 4 + 4) << c.text;
  }
}

TEST_F(TextGeneratorTest, TagsSetColourStyleAndSize) {
  settings_.generationExtents = {100, 100};
  ASSERT_TRUE(generator_.Populate("a<color=#ff000080>b<color=blue>c</color>d</color>e", settings_));
  const std::vector<Color32> colours = {{255, 255, 255, 255}, {255, 0, 0, 128}, {0, 0, 255, 255},
                                        {255, 0, 0, 128}, {255, 255, 255, 255}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(generator_.Vertices()[std::size_t(i) * 4].color, colours[i]) << i;

  settings_.fontStyle = FontStyle::Italic;
  ASSERT_TRUE(generator_.Populate("<b>a</b>b", settings_));
  EXPECT_TRUE(font_->GetCharacterInfo(U'a', 10, FontStyle::BoldAndItalic));
  EXPECT_TRUE(font_->GetCharacterInfo(U'b', 10, FontStyle::Italic));
  EXPECT_FALSE(font_->GetCharacterInfo(U'b', 10, FontStyle::BoldAndItalic));

  // A larger size lifts the line: its height and ascent are the largest on it.
  settings_.fontStyle = FontStyle::Normal;
  ASSERT_TRUE(generator_.Populate("a<size=20>b</size>", settings_));
  EXPECT_EQ(generator_.Lines()[0].height, 20);
  EXPECT_POINT(TopLeft(0), 0, -8);
  EXPECT_POINT(Corner(0, 2), 5, -18);
  EXPECT_POINT(TopLeft(1), 5, 0);
  EXPECT_POINT(Corner(1, 2), 15, -20);
  settings_.scaleFactor = 1.5f;  // tag sizes are units too
  ASSERT_TRUE(generator_.Populate("<size=20>b</size>", settings_));
  EXPECT_EQ(generator_.Lines()[0].height, 30);
}

TEST_F(TextGeneratorTest, ASurrogatePairIsAGlyphAndAnEmptyQuad) {
  settings_.generationExtents = {100, 100};
  ASSERT_TRUE(generator_.Populate("a\xf0\x9f\x98\x80" "b", settings_));  // U+1F600, wide
  EXPECT_EQ(generator_.CharacterCount(), 4);
  EXPECT_POINT(TopLeft(1), 5, 0);
  EXPECT_POINT(Corner(1, 2), 15, -10);
  for (int corner = 0; corner < 4; ++corner) EXPECT_POINT(Corner(2, corner), 15, -8);
  EXPECT_POINT(TopLeft(3), 15, 0);
}

// Vertices lie whole pixels from the alignment's anchor point, so one offset puts them all on the
// pixel grid; at 1.5 the box's own edges fall between pixels.
TEST_F(TextGeneratorTest, VerticesAreWholePixelsFromTheAnchorAtScalesOneAndOneAndAHalf) {
  settings_.pivot = {0.5f, 0.5f};
  settings_.generationExtents = {31, 21};
  for (float scale : {1.0f, 1.5f}) {
    settings_.scaleFactor = scale;
    for (int a = 0; a < 9; ++a) {
      const TextAnchor anchor = static_cast<TextAnchor>(a);
      ASSERT_TRUE(generator_.Populate("ab\ncd e", With(anchor, kWrap, kAllLines)));
      const Vector2 point = engine::TextAnchorPivot(anchor) - settings_.pivot;
      const float ax = point.x * 31 * scale;
      const float ay = point.y * 21 * scale;
      for (const engine::TextVertex& v : generator_.Vertices()) {
        EXPECT_FLOAT_EQ(v.position.x - ax, std::round(v.position.x - ax)) << "scale " << scale << " anchor " << a;
        EXPECT_FLOAT_EQ(v.position.y - ay, std::round(v.position.y - ay)) << "scale " << scale << " anchor " << a;
      }
    }
  }
  // At 1.5 a size of 10 is 15 pixels: ascent 12, narrow glyphs 8 wide.
  settings_.scaleFactor = 1.5f;
  ASSERT_TRUE(generator_.Populate("ab", With(TextAnchor::MiddleCenter, kWrap, kAllLines)));
  EXPECT_POINT(TopLeft(0), -8, 7);  // 16 wide, 15 high around (0, 0)
  EXPECT_POINT(Corner(1, 2), 8, -8);
  ASSERT_TRUE(generator_.Populate("ab", With(TextAnchor::UpperLeft, kWrap, kAllLines)));
  EXPECT_POINT(TopLeft(0), -23.25f, 15.75f);
  EXPECT_EQ(engine::TextAnchorPivot(TextAnchor::UpperLeft), Vector2(0, 1));
  EXPECT_EQ(engine::TextAnchorPivot(TextAnchor::MiddleCenter), Vector2(0.5f, 0.5f));
  EXPECT_EQ(engine::TextAnchorPivot(TextAnchor::LowerRight), Vector2(1, 0));
}

TEST_F(TextGeneratorTest, PreferredSizesIgnoreTruncationAndLeaveTheLayoutAlone) {
  struct Case {
    std::string text;
    float scale;
    float width;  // of the box, units
    float preferredWidth, preferredHeight;  // pixels
  };
  const std::vector<Case> cases = {
      {"aaa bbb ccc", 1, 30, 55, 30},
      {"aaa bbb ccc", 1.5f, 30, 88, 45},
      {"", 1, 30, 0, 10},
      {"ab\n", 1, 30, 10, 20},
      {"ab\ncdef", 1, 30, 20, 20},
      {"a<size=20>b</size>", 1, 100, 15, 20},
  };
  ASSERT_TRUE(generator_.Populate("x", settings_));
  for (const Case& c : cases) {
    settings_.scaleFactor = c.scale;
    settings_.generationExtents = {c.width, 5};  // too low for any line
    EXPECT_FLOAT_EQ(generator_.GetPreferredWidth(c.text, settings_), c.preferredWidth) << c.text;
    EXPECT_FLOAT_EQ(generator_.GetPreferredHeight(c.text, settings_), c.preferredHeight) << c.text;
  }
  EXPECT_EQ(generator_.CharacterCount(), 1);  // still "x"
  EXPECT_EQ(generator_.VertexCount(), 8);
}

TEST_F(TextGeneratorTest, TheSameTextAndSettingsAreNotLaidOutAgain) {
  std::string text = "cached text";
  ASSERT_TRUE(generator_.Populate(text, settings_));
  ASSERT_TRUE(generator_.Populate(std::string("cached text"), settings_));
  EXPECT_EQ(generator_.LayoutCount(), 1u);
  settings_.color.g = 0.5f;
  ASSERT_TRUE(generator_.Populate(text, settings_));
  EXPECT_EQ(generator_.LayoutCount(), 2u);
  EXPECT_EQ(generator_.Vertices()[0].color, Color32(255, 128, 255, 255));
  ASSERT_TRUE(generator_.Populate("cached texT", settings_));
  EXPECT_EQ(generator_.LayoutCount(), 3u);

  // Measurements are cached on their own and do not push the layout out.
  generator_.GetPreferredWidth(text, settings_);
  generator_.GetPreferredWidth(text, settings_);
  generator_.GetPreferredHeight(text, settings_);
  generator_.GetPreferredHeight(text, settings_);
  EXPECT_EQ(generator_.LayoutCount(), 5u);
  ASSERT_TRUE(generator_.Populate("cached texT", settings_));
  EXPECT_EQ(generator_.LayoutCount(), 5u);

  // Glyphs moved in the font's atlas make old UVs stale: the next population lays out again.
  for (char32_t ch = U'\u4e00'; ch < U'\u4e10'; ++ch) font_->RequestGlyph(ch, 120, FontStyle::Normal);
  ASSERT_TRUE(generator_.Populate("cached texT", settings_));
  EXPECT_EQ(generator_.LayoutCount(), 6u);
  EXPECT_EQ(generator_.Vertices()[0].uv, font_->GetCharacterInfo(U'c', 10)->uvTopLeft());

  // So does another font.
  settings_.font = engine::CreateTestFont();
  ASSERT_TRUE(generator_.Populate("cached texT", settings_));
  EXPECT_EQ(generator_.LayoutCount(), 7u);
  generator_.Invalidate();
  ASSERT_TRUE(generator_.Populate("cached texT", settings_));
  EXPECT_EQ(generator_.LayoutCount(), 8u);
}

TEST_F(TextGeneratorTest, WithoutALiveFontNothingIsGenerated) {
  ASSERT_TRUE(generator_.Populate("abc", settings_));
  engine::AssetStore::Instance().Destroy(font_);
  EXPECT_FALSE(generator_.Populate("abc", settings_));
  EXPECT_EQ(generator_.VertexCount(), 0);
  EXPECT_EQ(generator_.LineCount(), 0);
  EXPECT_EQ(generator_.CharacterCountVisible(), 0);
  EXPECT_EQ(generator_.GetPreferredWidth("abc", settings_), 0.0f);
}

TEST_F(TextGeneratorTest, OutOfRangeInputIsReadSafely) {
  struct Case {
    const char* what;
    std::string text;
    TextGenerationSettings settings;
    int characters;
    std::vector<int> starts;
  };
  TextGenerationSettings badAnchor = settings_;
  badAnchor.textAnchor = static_cast<TextAnchor>(42);  // scripts hand enums in as numbers
  badAnchor.fontStyle = static_cast<FontStyle>(-1);
  TextGenerationSettings badScale = settings_;
  badScale.scaleFactor = std::numeric_limits<float>::quiet_NaN();
  badScale.lineSpacing = std::numeric_limits<float>::infinity();
  TextGenerationSettings negative = settings_;
  negative.generationExtents = {-5, -5};
  negative.verticalOverflow = kAllLines;
  TextGenerationSettings huge = settings_;
  huge.fontSize = 1 << 30;
  huge.verticalOverflow = kAllLines;
  const std::vector<Case> cases = {
      {"bad UTF-8", "a\xff\xc3", settings_, 3, {0}},
      {"enum values", "ab", badAnchor, 2, {0}},
      {"scale and spacing", "ab", badScale, 2, {0}},
      {"negative box", "ab", negative, 2, {0, 1}},
      {"huge size", "ab", huge, 2, {0, 1}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(generator_.Populate(c.text, c.settings)) << c.what;
    EXPECT_EQ(generator_.CharacterCount(), c.characters) << c.what;
    EXPECT_EQ(Starts(), c.starts) << c.what;
  }
  ASSERT_TRUE(generator_.Populate("ab", badAnchor));
  EXPECT_POINT(TopLeft(0), 0, 0);  // as UpperLeft
  ASSERT_TRUE(generator_.Populate("ab", badScale));
  EXPECT_EQ(generator_.Lines()[0].height, 10);
}

TEST_F(TextGeneratorTest, DejaVuGlyphsSitWhereFreeTypePutsThem) {
  FreeTypeReference reference;
  settings_.font = Font::Default();
  ASSERT_TRUE(settings_.font);
  settings_.fontSize = 16;
  settings_.generationExtents = {1000, 100};
  const std::u32string text = U"Hey, Wü!";
  ASSERT_TRUE(generator_.Populate("Hey, W\xc3\xbc!", settings_));
  const engine::FontMetrics metrics = reference.Metrics(16);
  EXPECT_EQ(generator_.Lines()[0].height, metrics.lineHeight);
  const float baseline = -float(metrics.ascent);
  int pen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const ReferenceGlyph g = reference.Glyph(text[i], 16);
    if (g.width > 0) {
      EXPECT_POINT(TopLeft(int(i)), float(pen + g.left), baseline + float(g.top));
      EXPECT_POINT(Corner(int(i), 2), float(pen + g.left + g.width), baseline + float(g.top - g.rows));
    }
    pen += g.advance;
  }
  EXPECT_FLOAT_EQ(generator_.GetPreferredWidth("Hey, W\xc3\xbc!", settings_), float(pen));
}

}  // namespace
}  // namespace text_test
