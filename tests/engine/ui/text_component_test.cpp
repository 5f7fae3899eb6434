// The Text graphic with the test font (size 10: ascent 8, descent 2, narrow glyphs 5 wide): its mesh
// at canvas scales 1 and 1.5 (generator vertices / pixels per unit + the anchor's rounding offset,
// the closing 4 dropped), the font atlas as its texture and the rebuild when the atlas changes,
// preferred sizes of texts and images driving a fitter, and the dump line of a text.

#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/format.h"
#include "engine/ui/image.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/ui_draw_record.h"
#include "engine/ui/ui_dump.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using engine::Font;
using engine::Image;
using engine::SizeFitter;
using engine::TextAnchor;
using engine::UIVertex;
using FitMode = SizeFitter::FitMode;

class TextComponentTest : public UiTest {
 protected:
  ~TextComponentTest() override {
    World().DestroyImmediate(canvas_->GetSceneObject());
    engine::AssetStore::Instance().Destroy(font_);
  }
  engine::Text* MakeText(const std::string& content, const Vector2& size = {100, 50}) {
    engine::Text* text = MakeRect(canvas_, "label", size)->GetSceneObject()->AddComponent<engine::Text>();
    text->SetFont(font_);
    text->SetFontSize(10);
    text->SetText(content);
    return text;
  }
  static std::vector<Vector3> Positions(const engine::Graphic& g) {
    std::vector<Vector3> out;
    for (const UIVertex& v : g.GetMesh().vertices) out.push_back(v.position);
    return out;
  }

  Canvas* canvas_ = MakeCanvas();
  Font* font_ = engine::CreateTestFont();
};

void ExpectNear(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected, const std::string& name) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << name << " vertex " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << name << " vertex " << i;
  }
}

TEST_F(TextComponentTest, TheMeshIsTheGeneratorsQuadsInUnitsOnThePixelGridWithoutTheClosingFour) {
  // "ab" from the upper-left corner of a 100 x 50 rectangle centred on its canvas, the rectangle moved
  // off the pixel grid by a fraction. Screen 1334 x 750: the canvas centre is at (667, 375).
  struct Case {
    const char* name;
    float scale;
    Vector2 position;
    Vector2 offset;       // the corner (-50, 25) moved onto whole screen pixels, in units
    float right;          // x of the first glyph's right edge, units from the corner
    float bottom;         // y of the glyphs' bottom edge, units from the corner
  };
  const std::vector<Case> cases = {
      // Corner at screen (617.3, 399.8): to (617, 400).
      {"scale 1", 1.0f, {0.3f, -0.2f}, {-0.3f, 0.2f}, 5.0f, -10.0f},
      // Corner at screen (592.3, 412.65): to (592, 413); the font is 15 pixels, glyphs 8 wide.
      {"scale 1.5", 1.5f, {0.2f, 0.1f}, {-0.3f / 1.5f, 0.35f / 1.5f}, 8.0f / 1.5f, -15.0f / 1.5f},
  };
  for (const Case& c : cases) {
    canvas_->SetScaleFactor(c.scale);
    engine::Text* text = MakeText("ab");
    RectTransform::Of(text)->SetAnchoredPosition(c.position);
    text->Rebuild();

    EXPECT_FLOAT_EQ(text->PixelsPerUnit(), c.scale) << c.name;
    EXPECT_EQ(text->CachedTextGenerator().VertexCount(), 12) << c.name;
    const Vector2 tl{-50.0f + c.offset.x, 25.0f + c.offset.y};
    const float w = c.right;
    const float b = c.bottom;
    ExpectNear(Positions(*text),
               {{tl.x, tl.y, 0}, {tl.x + w, tl.y, 0}, {tl.x + w, tl.y + b, 0}, {tl.x, tl.y + b, 0},
                {tl.x + w, tl.y, 0}, {tl.x + 2 * w, tl.y, 0}, {tl.x + 2 * w, tl.y + b, 0}, {tl.x + w, tl.y + b, 0}},
               c.name);
    EXPECT_EQ(text->GetMesh().indices.size(), 12u) << c.name;
    World().DestroyImmediate(text->GetSceneObject());
  }
}

TEST_F(TextComponentTest, VerticesKeepTheGeneratorsColourAndAtlasCoordinates) {
  engine::Text* text = MakeText("a");
  text->SetColor({1, 0, 0, 1});
  text->Rebuild();
  const auto& generated = text->CachedTextGenerator().Vertices();
  const auto& mesh = text->GetMesh().vertices;
  ASSERT_EQ(mesh.size(), 4u);
  for (std::size_t i = 0; i < mesh.size(); ++i) {
    EXPECT_EQ(mesh[i].color, engine::Color32(255, 0, 0, 255)) << i;
    EXPECT_EQ(mesh[i].uv0, generated[i].uv) << i;
  }
}

TEST_F(TextComponentTest, TheFontAtlasIsTheTextureAndAChangedAtlasRebuildsTheText) {
  engine::Text* text = MakeText("a");
  Frame();
  engine::Texture2D* texture = text->GetMainTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetName(), "TestFont Atlas");
  EXPECT_EQ(texture->Width(), font_->Atlas().Width());
  EXPECT_EQ(text->GetMainTexture(), texture) << "an unchanged atlas is not copied again";
  // A new glyph changes the pixels: they are copied into the same texture.
  font_->RequestCharactersInTexture("Q", 10);
  EXPECT_EQ(text->GetMainTexture(), texture);
  const auto glyphPixel = [this](const engine::Texture2D& copy, char32_t c) {
    const engine::CharacterInfo info = *font_->GetCharacterInfo(c, 10);
    return copy.GetPixel(static_cast<int>(info.uvBottomLeft.x * static_cast<float>(copy.Width())) + 1,
                         static_cast<int>(info.uvBottomLeft.y * static_cast<float>(copy.Height())) + 1);
  };
  EXPECT_EQ(glyphPixel(*texture, U'Q'), engine::Color32(255, 255, 255, 255)) << "the glyph is in the copy";

  // A text changed to glyphs never drawn before: the texture its draw item already holds gets them.
  const engine::Ref<engine::Texture2D> recorded = engine::UIDrawRecordOf(World()).canvases.at(0).items.at(0).texture;
  ASSERT_TRUE(recorded == texture);
  text->SetText("Z");
  Frame();
  EXPECT_EQ(glyphPixel(*recorded.Get(), U'Z'), engine::Color32(255, 255, 255, 255));

  // Large glyphs outgrow the first atlas: every UV made before is stale.
  const std::uint32_t revision = font_->AtlasRevision();
  font_->RequestCharactersInTexture("ABCDEFGHIJ", 200);
  ASSERT_NE(font_->AtlasRevision(), revision);
  const std::uint64_t meshVersion = text->MeshVersion();
  Frame();
  EXPECT_GT(text->MeshVersion(), meshVersion);
  const engine::CharacterInfo info = *font_->GetCharacterInfo(U'Z', 10);
  EXPECT_EQ(text->GetMesh().vertices[0].uv0, info.uvTopLeft());
  EXPECT_EQ(text->GetMainTexture()->Width(), font_->Atlas().Width());
}

TEST_F(TextComponentTest, PreferredSizesOfTextsAndImagesDriveAFitter) {
  struct Case {
    const char* name;
    float scale;
    FitMode horizontal;
    Vector2 expected;
  };
  // "abcd efgh": 9 glyphs. At 1.5 they are 8 pixels wide: 72 pixels = 48 units.
  const std::vector<Case> cases = {
      {"both preferred", 1.0f, FitMode::PreferredSize, {45, 10}},
      {"height wrapped to a fixed width", 1.0f, FitMode::Unconstrained, {30, 20}},
      {"both preferred at 1.5", 1.5f, FitMode::PreferredSize, {48, 10}},
      {"wrapped at 1.5", 1.5f, FitMode::Unconstrained, {30, 20}},
  };
  for (const Case& c : cases) {
    canvas_->SetScaleFactor(c.scale);
    engine::Text* text = MakeText("abcd efgh", {30, 5});
    auto* fitter = text->GetSceneObject()->AddComponent<SizeFitter>();
    fitter->SetHorizontalFit(c.horizontal);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    Frame();
    EXPECT_EQ(RectTransform::Of(text)->GetRect().size(), c.expected) << c.name;
    // A new text marks the layout: the fitter follows in the next frame.
    text->SetText("ab");
    Frame();
    EXPECT_EQ(RectTransform::Of(text)->GetRect().height, 10.0f) << c.name;
    if (c.horizontal == FitMode::PreferredSize) {
      EXPECT_NEAR(RectTransform::Of(text)->GetRect().width, c.scale == 1.0f ? 10.0f : 16.0f / 1.5f, 1e-4f) << c.name;
    }
    World().DestroyImmediate(text->GetSceneObject());
  }

  Image* image = MakeRect(canvas_, "icon")->GetSceneObject()->AddComponent<Image>();
  image->SetSprite(MakeSprite("icon", MakeTexture("icons", 64, 64), {4, 4, 40, 30}));
  auto* fitter = image->GetSceneObject()->AddComponent<SizeFitter>();
  fitter->SetHorizontalFit(FitMode::PreferredSize);
  fitter->SetVerticalFit(FitMode::PreferredSize);
  Frame();
  EXPECT_EQ(RectTransform::Of(image)->GetRect().size(), Vector2(40, 30));
  image->SetSprite(MakeSprite("dot", image->GetSprite()->GetTexture(), {0, 0, 8, 6}));
  Frame();
  EXPECT_EQ(RectTransform::Of(image)->GetRect().size(), Vector2(8, 6));
}

TEST_F(TextComponentTest, TheDumpShowsTheTextAndItsGlyphQuads) {
  engine::Text* text = MakeText("hi");
  Frame();
  const std::string tree = engine::UIDump::Tree(World());
  EXPECT_NE(tree.find("Text color=(1, 1, 1, 1) font=TestFont size=10 text=\"hi\""), std::string::npos) << tree;
  const std::string draws = engine::UIDump::DrawList(engine::UIDrawRecordOf(World()));
  EXPECT_NE(draws.find("texture TestFont Atlas"), std::string::npos) << draws;
  EXPECT_EQ(text->GetMesh().vertices.size(), 8u);
}

}  // namespace
}  // namespace ui_test
