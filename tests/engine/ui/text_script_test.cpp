// Fonts and text layout as scripts reach them: settings, a generator, glyph requests and info.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/core/engine_types.h"
#include "engine/core/world.h"
#include "engine/ui/font.h"
#include "test_support/script_runner.h"

namespace text_test {
namespace {

class TextScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineTypes();
    ASSERT_NO_FATAL_FAILURE(lua_.Start());
    lua_.Server().SetGlobalValue<engine::Font*>("testFont", font_);
  }
  // Lua stops first because its global testFont still refers to the font. The asset store is one
  // shared instance, so emptying it keeps this test's assets out of the next.
  ~TextScriptTest() override {
    lua_.Stop();
    engine::AssetStore::Instance().DestroyAll();
  }
  // Reads a global the script left behind; a result declared local in the script can't be seen
  // from here.
  double Number(const char* name) { return lua_.Server().GetGlobal(name).AsNumber(); }
  std::string Text(const char* name) { return lua_.Server().GetGlobal(name).AsString(); }

  engine::World world_{engine::WorldSettings{{}, std::filesystem::temp_directory_path() / "vantor-text-unused"}};
  engine::Font* font_ = engine::CreateTestFont();
  vantor_test::ScriptRunner lua_;
};

TEST_F(TextScriptTest, ScriptsLayTextOutAndAskFontsForGlyphs) {
  lua_.Run(R"(
    local s = TextGenerationSettings()
    s.font = testFont
    s.fontSize = 10
    s.textAnchor = TextAnchor.MiddleCenter
    s.horizontalOverflow = HorizontalWrapMode.Wrap
    s.verticalOverflow = VerticalWrapMode.Truncate
    s.generationExtents = Vector2(30, 25)
    s.pivot = Vector2(0, 1)
    s.color = Color(1, 0, 0, 1)
    local g = TextGenerator()
    populated = g:Populate("aaa <b>bbb</b> ccc", s)
    lineCount = g.lineCount
    visible = g.characterCountVisible
    characters = g.characterCount
    vertices = g.vertexCount
    secondStart = g.lines[2].startCharIdx
    secondTop = g.lines[2].topY
    preferredWidth = g:GetPreferredWidth("aaa bbb ccc", s)
    preferredHeight = g:GetPreferredHeight("aaa bbb ccc", s)

    testFont:RequestCharactersInTexture("_", 20, FontStyle.Bold)
    local info = testFont:GetCharacterInfo(string.byte("_"), 20, FontStyle.Bold)
    underscore = info.glyphHeight
    underscoreAdvance = info.advance
    notRequested = testFont:GetCharacterInfo(string.byte("q"), 20) == nil
    lineHeight = testFont:GetLineHeight(20)
    family = testFont.familyName
    defaultFamily = Font.GetDefault().familyName
  )");
  EXPECT_TRUE(lua_.Server().GetGlobal("populated").AsBool());
  EXPECT_EQ(Number("lineCount"), 2);
  // Tags aside, the text has 11 characters. Lines are 10 high, so a height of 25 keeps two of the
  // three wrapped lines, "aaa " and "bbb ": 8 characters.
  EXPECT_EQ(Number("visible"), 8);
  EXPECT_EQ(Number("characters"), 11);
  // Four vertices for each visible character plus four more: (8 + 1) * 4.
  EXPECT_EQ(Number("vertices"), 36);
  EXPECT_EQ(Number("secondStart"), 4);
  // Pivot (0, 1) puts the box between 0 and -25. Two lines take 20, centring leaves 2.5 above
  // them, so the lines start at -2.5 and -12.5.
  EXPECT_EQ(Number("secondTop"), -12.5);
  // The width is measured unwrapped, 11 characters of 5. The height is measured wrapped at 30,
  // three lines of 10, without truncation.
  EXPECT_EQ(Number("preferredWidth"), 55);
  EXPECT_EQ(Number("preferredHeight"), 30);
  EXPECT_EQ(Number("underscore"), 2);
  EXPECT_EQ(Number("underscoreAdvance"), 10);
  // "q" was never requested at this size, so the lookup gives nil instead of adding the glyph.
  EXPECT_TRUE(lua_.Server().GetGlobal("notRequested").AsBool());
  EXPECT_EQ(Number("lineHeight"), 20);
  EXPECT_EQ(Text("family"), "Vantor Test");
  EXPECT_EQ(Text("defaultFamily"), "DejaVu Sans");
}

TEST_F(TextScriptTest, ACharacterOutsideUnicodeIsAScriptError) {
  const std::string error = lua_.Fails("testFont:HasCharacter(-1)");
  EXPECT_NE(error.find("character -1 is not a code point"), std::string::npos) << error;
}

}  // namespace
}  // namespace text_test
