// Style presets made in code (three TTextStyle presets on one manager) and from a packed template: the number check and its log
// line, what a preset copies and leaves, the colour string, no manager or no presets, and the same
// from Lua; bitmap text's texture and font.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bundle_packer.h"
#include "engine/content/bundle.h"
#include "engine/content/object_template.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "test_support/temp_folder.h"
#include "text_fixture.h"
#include "view/text/bitmap_text.h"
#include "view/text/t_text_style.h"
#include "view/text/t_text_style_manager.h"

namespace view_text_test {
namespace {

using Vantor::View::TTextColorType;
using Vantor::View::TTextStyle;
using Vantor::View::TTextStyleManager;

// The expected log text as a printf format. `OutOfRangeLine` fills in the number for exact
// matches, and the test without presets searches for the "Text Style" part, which holds whatever
// the number is.
const char* const kLine = "没有这个Text Style %d了，请修改代码重新设置。";

// Gives the log line for one number. The text takes 59 bytes in UTF-8 and an int at most 11 more,
// so 128 leaves room; a longer text would be truncated by `snprintf` and no longer match the log.
std::string OutOfRangeLine(int id) {
  char buf[128];
  std::snprintf(buf, sizeof buf, kLine, id);
  return buf;
}

class StylesTest : public TextTest {
 protected:
  // Presets: 1 white size 20, 2 red gradient with outline and shadow size 30, 3 half-blue size 40.
  void MakeManager(int presets = 3) {
    // Each call adds a new manager and leaves the earlier ones alive, and `manager_` follows the
    // newest. Manager and presets sit on separate objects, so the `styles` list is what ties them
    // together.
    engine::SceneObject* holder = World().CreateObject("styles");
    manager_ = holder->AddComponent<TTextStyleManager>();
    const Color colors[] = {Color(1, 1, 1, 1), Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f)};
    // `colors` has three entries, so `presets` must stay within 0 to 3.
    for (int i = 0; i < presets; ++i) {
      auto* style = World().CreateObject("style" + std::to_string(i + 1))->AddComponent<TTextStyle>();
      style->SetColor(colors[i]);
      style->SetFont(font_.Get());
      // The size identifies the preset: 20, 30 and 40 for numbers 1, 2 and 3. Tests read the size
      // back to tell which preset was applied.
      style->SetFontSize(20 + 10 * i);
      style->SetFontStyle(static_cast<engine::FontStyle>(i));
      manager_->styles.emplace_back(style);
    }
    // The second entry exists only from two presets on. It alone gets a gradient, an outline and a
    // shadow, so a test of those fields has to apply number 2.
    if (presets >= 2) {
      TTextStyle* second = manager_->styles[1].Get();
      second->colorType = TTextColorType::Gradient;
      second->gradientTopColor = Color(1, 1, 0, 1);
      second->gradientBottomColor = Color(0, 1, 1, 1);
      second->isOutLine = second->isShadow = true;
      second->outLineDistance = {2, 2};
      second->shadowDistance = {3, -3};
      second->outLineColor = second->shadowColor = Color(0, 0, 0, 1);
    }
  }

  TTextStyleManager* manager_ = nullptr;
};

// Preset numbers start at 1. A number below 1 or above the count falls back to preset 1, and the
// text then stores 1 as its style number, not the number asked for.
TEST_F(StylesTest, AnOutOfRangeNumberLogsAndAppliesTheFirstPreset) {
  struct Case {
    int presets, id, applied;
    bool logged;
  };
  // The number 3 is valid with three presets and out of range with two. The valid case comes
  // first, so its expected count of 0 is checked before the same line has been logged.
  const Case cases[] = {{3, 0, 1, true}, {3, -4, 1, true}, {3, 3, 3, false}, {2, 3, 1, true}, {3, 2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.presets) + " presets, id " + std::to_string(c.id));
    // The newest manager becomes the instance, so the static `SetStyle` reads this case's presets
    // although the managers of earlier cases are still there.
    MakeManager(c.presets);
    TText* t = MakeText("ab", {100, 40});
    TTextStyleManager::SetStyle(c.id, t);
    EXPECT_EQ(t->fontStyleID, c.applied);
    // Turns the number back into the size given by `MakeManager`: applied 3 means 20 + 10 * 2 =
    // 40.
    EXPECT_EQ(t->GetFontSize(), 20 + 10 * (c.applied - 1));
    EXPECT_EQ(log_.Count(engine::LogLevel::Info, OutOfRangeLine(c.id)), c.logged ? 1 : 0);
  }
}

// The text first gets values that differ from the preset, so a field that was copied and one that
// was left alone can be told apart afterwards.
TEST_F(StylesTest, APresetCopiesItsLookAndLeavesTheRest) {
  MakeManager();
  TText* t = MakeText("keep", {100, 40}, TextAnchor::MiddleRight);
  t->isUnderLine = t->isTailCut = true;
  t->colorStyleID = 9;
  // With the font cleared, finding the fixture's font later proves that the preset brought it.
  t->SetFont(nullptr);
  // Rebuilding here leaves the mesh up to date, so the dirty flag checked after `SetStyle` can
  // only come from `SetStyle`.
  Stream(t);
  TTextStyleManager::SetStyle(2, t);
  EXPECT_TRUE(t->IsVerticesDirty());
  EXPECT_EQ(t->colorType, TTextColorType::Gradient);
  EXPECT_EQ(t->GetColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(t->gradientTopColor, Color(1, 1, 0, 1));
  EXPECT_EQ(t->gradientBottomColor, Color(0, 1, 1, 1));
  EXPECT_TRUE(t->isOutLine && t->isShadow);
  EXPECT_EQ(t->outLineDistance, Vector2(2, 2));
  EXPECT_EQ(t->shadowDistance, Vector2(3, -3));
  EXPECT_EQ(t->GetFont(), font_.Get());
  // Preset 2 got its style from index 1 in `MakeManager`, which is Bold.
  EXPECT_EQ(t->GetFontStyle(), engine::FontStyle::Bold);
  EXPECT_EQ(t->GetFontSize(), 30);
  // From here on come the values a preset doesn't carry: text, alignment, bars, tail cut and the
  // colour style number all stay as they were set above.
  EXPECT_EQ(t->GetText(), "keep");
  EXPECT_EQ(t->GetAlignment(), TextAnchor::MiddleRight);
  EXPECT_TRUE(t->isUnderLine && t->isTailCut);
  EXPECT_EQ(t->colorStyleID, 9);
}

TEST_F(StylesTest, ColourStringsComeFromTheTextPresets) {
  MakeManager();
  EXPECT_EQ(TTextStyleManager::GetColorByID(1), "#FFFFFFFF");
  // The string is red, green, blue, alpha in upper-case hex. Alpha 0.5 gives 0.5 * 255 = 127.5,
  // rounded up to 128, which is 80.
  EXPECT_EQ(TTextStyleManager::GetColorByID(3), "#0000FF80");
  // An unknown number follows the same rule as in `SetStyle`: the first preset's white is returned
  // and the line is logged.
  EXPECT_EQ(TTextStyleManager::GetColorByID(7), "#FFFFFFFF");
  EXPECT_EQ(log_.Count(engine::LogLevel::Info, OutOfRangeLine(7)), 1);
}

// Goes through three states in order: no manager yet, a manager with an empty list, and a manager
// that has been destroyed. -1 is the style number of a text to which no preset was applied.
TEST_F(StylesTest, WithoutAManagerOrPresetsNothingChanges) {
  TText* t = MakeText("ab", {100, 40});
  TTextStyleManager::SetStyle(1, t);
  EXPECT_EQ(t->fontStyleID, -1);
  EXPECT_EQ(TTextStyleManager::GetColorByID(1), "");
  // With an empty list there is no first preset to fall back to, so the number is neither replaced
  // nor logged.
  MakeManager(0);
  TTextStyleManager::SetStyle(1, t);
  EXPECT_EQ(t->fontStyleID, -1);
  EXPECT_EQ(TTextStyleManager::GetColorByID(1), "");
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Info, "Text Style"), 0);

  World().Destroy(manager_->GetSceneObject());
  // The instance is read only after a frame has passed since `Destroy`; it must then be null
  // rather than point at the old manager.
  Frame();
  EXPECT_EQ(TTextStyleManager::instance(), nullptr);
}

// The two managers hold one and three presets, so the count read from Lua shows which of them the
// scripts reach.
TEST_F(StylesTest, TheLastManagerCreatedIsTheInstanceAndScriptsApplyPresets) {
  MakeManager(1);
  MakeManager();
  EXPECT_EQ(TTextStyleManager::instance(), manager_);
  TText* t = MakeText("ab", {100, 40});
  SetGlobal("txt", static_cast<engine::Component*>(t));
  // `SetColor` runs while the manager's `colors` list is still empty, so it leaves preset 3's
  // half-transparent blue in place. Only afterwards does the script fill `colors`, by assigning a
  // whole table.
  Run(R"lua(
    local M = TTextStyleManager
    M.SetStyle(3, txt)
    M.SetColor(1, txt)
    colour = M.GetColorByID(2)
    count = #M.instance.styles
    M.instance.colors = { M.instance.styles[1].sceneObject:AddComponent("TTextStyleColor") }
    colours = #M.instance.colors
  )lua");
  EXPECT_EQ(Eval("colours"), "1");
  EXPECT_EQ(manager_->colors.size(), 1u);
  EXPECT_EQ(t->fontStyleID, 3);
  EXPECT_EQ(t->GetColor(), Color(0, 0, 1, 0.5f));
  EXPECT_EQ(Eval("colour"), "#FF0000FF");
  EXPECT_EQ(Eval("count"), "3");
  // Assigning a table replaces the C++ list instead of adding to it, so an empty table clears it.
  Run("TTextStyleManager.instance.styles = {}");
  EXPECT_TRUE(manager_->styles.empty());
}

// The presets as content has them: a template whose manager lists the presets on its children.
// Instantiating it (as start-up does once) makes the instance.
TEST_F(StylesTest, PresetsComeFromAPackedStyleTemplate) {
  vantor_test::TempFolder out("vantor_styles_");
  const std::filesystem::path src = out.Path() / "styles";
  std::filesystem::create_directories(src);
  // The stream is a temporary, so the file is closed at the end of this statement, before the
  // packer reads it. The asset is later loaded by the file name without ".template.json".
  std::ofstream(src / "text_styles.template.json") << R"({"name": "TextStyles",
    "components": [{"type": "TTextStyleManager", "fields": {"styles": [
      {"$object": "Style1", "$component": "TTextStyle"},
      {"$object": "Style2", "$component": "TTextStyle"},
      {"$object": "Style3", "$component": "TTextStyle"}]}}],
    "children": [
      {"name": "Style1", "components": [{"type": "TTextStyle", "fields": {"color": {"r": 1, "g": 1, "b": 1, "a": 1}, "fontSize": 20}}]},
      {"name": "Style2", "components": [{"type": "TTextStyle", "fields": {"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "fontSize": 30,
        "isOutLine": true, "outLineDistance": {"x": 2, "y": 2}, "outLineColor": {"r": 0, "g": 0, "b": 0, "a": 1}}}]},
      {"name": "Style3", "components": [{"type": "TTextStyle", "fields": {"color": {"r": 0, "g": 0, "b": 1, "a": 0.5}, "fontSize": 40}}]}]})";
  engine::Bundle* bundle = engine::Bundle::OpenFile(vantor_pack::PackBundle(src, out.Path() / "bundles", {}).file);
  ASSERT_NE(bundle, nullptr);
  auto* styles = bundle->LoadAsset<engine::ObjectTemplate>("text_styles", engine::AssetType::ObjectTemplate);
  ASSERT_NE(styles, nullptr);
  engine::SceneObject* made = styles->Instantiate();
  // The manager has to come from the template, as this test never calls `MakeManager`. The three
  // entries checked next show that the references to the child objects were resolved.
  ASSERT_EQ(TTextStyleManager::instance(), made->GetComponent<TTextStyleManager>());
  ASSERT_EQ(TTextStyleManager::instance()->styles.size(), 3u);
  TText* t = MakeText("ab", {100, 40});
  TTextStyleManager::SetStyle(2, t);
  EXPECT_EQ(t->fontStyleID, 2);
  EXPECT_EQ(t->GetFontSize(), 30);
  EXPECT_EQ(t->GetColor(), Color(1, 0, 0, 1));
  EXPECT_TRUE(t->isOutLine);
  EXPECT_EQ(t->outLineDistance, Vector2(2, 2));
  EXPECT_EQ(TTextStyleManager::GetColorByID(3), "#0000FF80");
  // Unloading comes last, once the template and the objects made from it have been checked.
  bundle->Unload(true);
}

// Without a bitmap font the text has no texture. Setting one brings both the atlas texture and the
// font, and setting null takes both away again.
TEST_F(StylesTest, BitmapTextDrawsWithTheAtlasTextureAndTakesItsFont) {
  engine::Texture2D* atlas = MakeTexture("glyphs", 8, 8);
  engine::RectTransform* rect = MakeRect(canvas_, "bitmap", {100, 40});
  auto* text = rect->GetSceneObject()->AddComponent<Vantor::View::BitmapText>();
  text->SetText("ab");
  EXPECT_EQ(text->GetMainTexture(), nullptr);

  auto* bfont = World().CreateObject("font")->AddComponent<Vantor::View::BitmapTextFont>();
  bfont->fontAtlas = engine::Ref<engine::Sprite>(MakeSprite("glyphs", atlas, Rect(0, 0, 8, 8)));
  bfont->font = font_;
  text->SetBitmapFont(bfont);
  EXPECT_EQ(text->GetFont(), font_.Get());
  EXPECT_EQ(text->GetMainTexture(), atlas);
  // Two glyphs of four vertices each, present without a frame or a call to `Stream` in between.
  EXPECT_EQ(text->GetMesh().vertices.size(), 8u);  // rebuilt at once
  EXPECT_FALSE(text->IsVerticesDirty());

  text->SetBitmapFont(nullptr);
  EXPECT_EQ(text->GetFont(), nullptr);
  EXPECT_EQ(text->GetMainTexture(), nullptr);
}

}  // namespace
}  // namespace view_text_test
