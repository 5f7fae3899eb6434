// Fonts: DejaVu Sans against FreeType's own metrics and pixels, the test font's documented metrics,
// glyph requests, the atlas growing and filling up, and fonts in bundles.
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bundle_packer.h"
#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "freetype_reference.h"
#include "test_support/temp_folder.h"

namespace text_test {
namespace {

namespace fs = std::filesystem;
using engine::CharacterInfo;
using engine::Font;
using engine::FontStyle;

// The atlas pixels under a glyph's UV rectangle, rows top first.
std::vector<std::uint8_t> AtlasPixels(const Font& font, const CharacterInfo& info) {
  const engine::FontAtlas& atlas = font.Atlas();
  // UVs are fractions of the atlas size, so u times the width gives back a pixel column. In float
  // the product can land a hair below the whole number, where a plain cast would fall to the
  // column before, hence the rounding.
  const auto column = [&](float u) { return static_cast<int>(std::lround(u * float(atlas.Width()))); };
  // v counts from the bottom of the atlas while coverage rows are stored top first, hence 1 - v:
  // in an atlas 256 high, v 0.75 is row 64.
  const auto row = [&](float v) { return static_cast<int>(std::lround((1.0f - v) * float(atlas.Height()))); };
  std::vector<std::uint8_t> pixels;
  // The top edge has the larger v and so the smaller row, which makes it the start. A glyph
  // without ink, such as the space, has an empty rectangle and gives an empty vector.
  for (int y = row(info.uvTopRight.y); y < row(info.uvBottomLeft.y); ++y) {
    for (int x = column(info.uvBottomLeft.x); x < column(info.uvTopRight.x); ++x) {
      // The row stride is the atlas width at this moment, so the UVs passed in must be current
      // too. A copy of the info taken before the atlas grew could point at other pixels.
      pixels.push_back(atlas.Coverage()[std::size_t(y) * atlas.Width() + x]);
    }
  }
  return pixels;
}

class FontTest : public ::testing::Test {
 protected:
  // The asset store is one instance for the whole process, so it is emptied after each case. This
  // runs once the test body's locals are gone, and no font pointer may be carried from one case
  // into the next.
  ~FontTest() override { engine::AssetStore::Instance().DestroyAll(); }
};

TEST_F(FontTest, DejaVuGlyphsAreFreeTypesOwn) {
  Font* font = Font::Default();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
  FreeTypeReference reference;
  // Besides plain letters this covers a glyph below the baseline, one without ink, and characters
  // that take two and three bytes in UTF-8.
  const std::u32string characters = U"AgW_ \u00e9\u20ac1";
  for (int size : {9, 16, 33}) {
    const engine::FontMetrics expected = reference.Metrics(size);
    const engine::FontMetrics metrics = font->Metrics(size);
    EXPECT_EQ(metrics.ascent, expected.ascent) << size;
    EXPECT_EQ(metrics.descent, expected.descent) << size;
    EXPECT_EQ(metrics.lineHeight, expected.lineHeight) << size;
    // The same characters in UTF-8. The literal is split before the 1 because a hex escape takes
    // every hex digit that follows, so the 1 would otherwise become part of the last byte's
    // escape.
    font->RequestCharactersInTexture("AgW_ \xc3\xa9\xe2\x82\xac" "1", size);
    for (char32_t ch : characters) {
      const ReferenceGlyph ref = reference.Glyph(ch, size);
      const std::optional<CharacterInfo> info = font->GetCharacterInfo(ch, size);
      ASSERT_TRUE(info) << int(ch) << " at " << size;
      EXPECT_EQ(info->advance, ref.advance) << int(ch) << " at " << size;
      EXPECT_EQ(info->minX, ref.left) << int(ch) << " at " << size;
      // FreeType gives the left and top bearing plus a bitmap size. The engine gives edges
      // relative to the pen and baseline with y up, so right is left + width and bottom is top -
      // rows.
      EXPECT_EQ(info->maxX, ref.left + ref.width) << int(ch) << " at " << size;
      EXPECT_EQ(info->maxY, ref.top) << int(ch) << " at " << size;
      EXPECT_EQ(info->minY, ref.top - ref.rows) << int(ch) << " at " << size;
      EXPECT_EQ(AtlasPixels(*font, *info), ref.coverage) << int(ch) << " at " << size;
    }
  }
}

TEST_F(FontTest, DejaVuBoldAndItalicAreMadeFromTheRegularFace) {
  Font* font = Font::Default();
  ASSERT_NE(font, nullptr);
  // Four references are held while further glyphs are requested, so a glyph's record has to stay
  // at its address when others are added.
  const CharacterInfo& normal = font->RequestGlyph(U'm', 20, FontStyle::Normal);
  const CharacterInfo& bold = font->RequestGlyph(U'm', 20, FontStyle::Bold);
  const CharacterInfo& italic = font->RequestGlyph(U'm', 20, FontStyle::Italic);
  const CharacterInfo& both = font->RequestGlyph(U'm', 20, FontStyle::BoldAndItalic);
  EXPECT_GT(bold.advance, normal.advance);
  EXPECT_GT(bold.glyphWidth(), normal.glyphWidth());
  EXPECT_EQ(italic.advance, normal.advance);  // slanted, not wider on the pen
  EXPECT_GT(italic.glyphWidth(), normal.glyphWidth());
  EXPECT_EQ(both.advance, bold.advance);
  EXPECT_GT(both.glyphWidth(), bold.glyphWidth());
  // A character the face lacks draws as its missing-glyph box.
  EXPECT_FALSE(font->HasCharacter(U'\u4e00'));
  // HasCharacter tells whether the face has the character, while RequestGlyph still answers with
  // something that can be drawn, so text with an unknown character keeps a visible mark.
  EXPECT_GT(font->RequestGlyph(U'\u4e00', 20, FontStyle::Normal).glyphWidth(), 0);
}

TEST_F(FontTest, TestFontHasTheDocumentedMetrics) {
  Font* font = engine::CreateTestFont();
  struct Case {
    char32_t ch;
    int size;
    int advance, minX, maxX, minY, maxY;
  };
  // The pattern behind the numbers: narrow characters advance half the size and wide ones the full
  // size, and a box reaches from a fifth of the size below the baseline to four fifths above. The
  // underscore is a bar a tenth of the size high at the bottom. At 15 the half advance 7.5 becomes
  // 8 and the bar's 1.5 becomes 2, from -3 to -1.
  const std::vector<Case> cases = {
      {U'a', 10, 5, 0, 5, -2, 8},          {U'W', 10, 5, 0, 5, -2, 8},
      {U'_', 10, 5, 0, 5, -2, -1},         {U' ', 10, 5, 0, 0, 0, 0},
      {U'\u6f22', 10, 10, 0, 10, -2, 8},   {U'\u30a2', 10, 10, 0, 10, -2, 8},  // a CJK ideograph, katakana
      {U'\uff21', 10, 10, 0, 10, -2, 8},   {U'\u3000', 10, 10, 0, 0, 0, 0},    // full-width A, U+3000
      {U'\U0001f600', 10, 10, 0, 10, -2, 8}, {U'\t', 10, 0, 0, 0, 0, 0},
      {U'a', 15, 8, 0, 8, -3, 12},         {U'_', 15, 8, 0, 8, -3, -1},       // halves round up
      {U'\u6f22', 15, 15, 0, 15, -3, 12},  {U'_', 20, 10, 0, 10, -4, -2},
  };
  for (const Case& c : cases) {
    const CharacterInfo& info = font->RequestGlyph(c.ch, c.size, FontStyle::Normal);
    EXPECT_EQ(info.advance, c.advance) << int(c.ch) << " at " << c.size;
    EXPECT_EQ(info.minX, c.minX) << int(c.ch) << " at " << c.size;
    EXPECT_EQ(info.maxX, c.maxX) << int(c.ch) << " at " << c.size;
    EXPECT_EQ(info.minY, c.minY) << int(c.ch) << " at " << c.size;
    EXPECT_EQ(info.maxY, c.maxY) << int(c.ch) << " at " << c.size;
    // Every glyph is a solid box, so all its pixels have full coverage. For the spaces and the tab
    // both sides are empty vectors.
    EXPECT_EQ(AtlasPixels(*font, info), std::vector<std::uint8_t>(std::size_t(info.glyphWidth() * info.glyphHeight()), 255))
        << int(c.ch) << " at " << c.size;
    // Bold changes nothing in this font, so layout tests can switch styles without new numbers.
    const CharacterInfo& bold = font->RequestGlyph(c.ch, c.size, FontStyle::Bold);
    EXPECT_EQ(bold.advance, c.advance);
    EXPECT_EQ(bold.glyphWidth(), info.glyphWidth());
  }
  EXPECT_EQ(font->Metrics(10).ascent, 8);
  // Descent is a positive distance below the baseline, although the glyphs' minY there is -2.
  EXPECT_EQ(font->Metrics(10).descent, 2);
  EXPECT_EQ(font->Metrics(10).lineHeight, 10);
  EXPECT_EQ(font->Metrics(15).ascent, 12);
  EXPECT_EQ(font->Metrics(15).descent, 3);
  EXPECT_TRUE(font->HasCharacter(U'\u4e00'));
}

TEST_F(FontTest, InfoAnswersOnlyForRequestedGlyphs) {
  Font* font = engine::CreateTestFont();
  EXPECT_FALSE(font->GetCharacterInfo(U'a', 10));
  font->RequestCharactersInTexture("a\xe6\xbc\xa2", 10);
  EXPECT_TRUE(font->GetCharacterInfo(U'a', 10));
  EXPECT_EQ(font->GetCharacterInfo(U'\u6f22', 10)->advance, 10);
  // A glyph is known by character, size and style together; the request above was for size 10 in
  // the normal style, so neither of these two finds anything.
  EXPECT_FALSE(font->GetCharacterInfo(U'a', 12));
  EXPECT_FALSE(font->GetCharacterInfo(U'a', 10, FontStyle::Bold));
  // Sizes are clamped, so a request outside the range is one at its edge.
  font->RequestCharactersInTexture("b", -5);
  // Both requests are stored under the clamped size, so the lookups below ask for 1 and for the
  // maximum. The advance is half the maximum because c is a narrow character.
  font->RequestCharactersInTexture("c", 100000);
  EXPECT_EQ(font->GetCharacterInfo(U'b', 1)->size, 1);
  EXPECT_EQ(font->GetCharacterInfo(U'c', engine::kMaxFontPixelSize)->advance, engine::kMaxFontPixelSize / 2);
}

TEST_F(FontTest, TheAtlasGrowsKeepingItsGlyphsAndStartsAgainWhenFull) {
  Font* font = engine::CreateTestFont();
  const CharacterInfo& first = font->RequestGlyph(U'\u4e00', 100, FontStyle::Normal);
  // Read after the first glyph is in, so that a difference later comes from the seven glyphs that
  // follow.
  const std::uint32_t start = font->AtlasRevision();
  for (char32_t ch = U'\u4e01'; ch < U'\u4e08'; ++ch) font->RequestGlyph(ch, 100, FontStyle::Normal);
  EXPECT_NE(font->AtlasRevision(), start);
  EXPECT_GT(font->Atlas().Height(), engine::FontAtlas::kInitialSize);
  // Grown, the first glyph's UVs still cover its own pixels.
  EXPECT_EQ(AtlasPixels(*font, first), std::vector<std::uint8_t>(100 * 100, 255));

  // 400-pixel boxes: about a hundred fill the largest atlas, which then starts again.
  char32_t ch = U'\u5000';
  // The loop leaves ch one past the last character requested, so ch - 1 below is the newest glyph,
  // drawn after the atlas was cleared.
  for (; ch < U'\u5000' + 120; ++ch) font->RequestGlyph(ch, 400, FontStyle::Normal);
  EXPECT_EQ(font->Atlas().Width(), engine::FontAtlas::kMaxSize);
  EXPECT_FALSE(font->GetCharacterInfo(U'\u5000', 400));  // gone with the clear
  EXPECT_TRUE(font->GetCharacterInfo(ch - 1, 400));
  EXPECT_EQ(AtlasPixels(*font, *font->GetCharacterInfo(ch - 1, 400)), std::vector<std::uint8_t>(400 * 400, 255));
  // A glyph asked for again is drawn again; what was handed out before stays readable.
  EXPECT_EQ(first.advance, 100);
  // The clear dropped this glyph's pixels. Its old record still gives the metrics, but the pixels
  // have to be looked up through the record of a new request.
  EXPECT_EQ(AtlasPixels(*font, font->RequestGlyph(U'\u4e00', 100, FontStyle::Normal)),
            std::vector<std::uint8_t>(100 * 100, 255));
}

TEST_F(FontTest, DamagedAndMissingFilesAreClearErrors) {
  vantor_test::TempFolder folder{"vantor-font-"};
  const fs::path broken = folder.Path() / "broken.ttf";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(broken) << "not a font at all";
  try {
    Font::Load(broken);
    // Reached only when Load returns without throwing; without it a load that wrongly succeeds
    // would pass the case.
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.Source(), broken.string());
    EXPECT_NE(e.Message().find("not a font"), std::string::npos) << e.what();
  }
  try {
    Font::Load(folder.Path() / "missing.ttf");
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.Message(), "cannot open");
  }
}

TEST_F(FontTest, ATtfFilePacksIntoABundleAndLoadsAsAFont) {
  vantor_test::TempFolder folder{"vantor-font-"};
  fs::create_directories(folder.Path() / "fonts");
  fs::copy_file(engine::kDefaultFontPath, folder.Path() / "fonts" / "DejaVuSans.ttf");
  engine::World world{engine::WorldSettings{{}, folder.Path() / "settings"}};
  engine::Bundle* bundle =
      engine::Bundle::OpenFile(vantor_pack::PackBundle(folder.Path() / "fonts", folder.Path() / "out", {}).file);
  ASSERT_NE(bundle, nullptr);
  // The asset goes by its file name without the extension.
  Font* font = bundle->LoadAsset<Font>("DejaVuSans", engine::AssetType::Font);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
  FreeTypeReference reference;
  EXPECT_EQ(font->RequestGlyph(U'A', 16, FontStyle::Normal).advance, reference.Glyph(U'A', 16).advance);

  // The packer decodes what it packs: a file FreeType cannot read stops the bundle.
  fs::create_directories(folder.Path() / "bad");
  // OTTO is the signature of an OpenType font with CFF outlines, so the file starts like a font
  // and then has no tables to read.
  std::ofstream(folder.Path() / "bad" / "broken.ttf") << "OTTO and nothing after it";
  try {
    vantor_pack::PackBundle(folder.Path() / "bad", folder.Path() / "out", {});
    ADD_FAILURE() << "packed";
  } catch (const std::runtime_error& e) {
    // The error has to name the file, so that whoever packs a folder of many assets can find the
    // bad one.
    EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace text_test
