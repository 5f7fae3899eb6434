// TText's post-processing chain on recorded meshes in the test font: how many vertices each step
// leaves (outline below and at High detail), the order in which outline and shadow copy the bars and
// each other, the gradient's colours and its skip on transparent black.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_object.h"
#include "text_fixture.h"
#include "view/ui/detail_level.h"

namespace view_text_test {
namespace {

using Vantor::View::TTextColorType;

// Below High unless a case says otherwise, so the outline makes four passes.
class ChainTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    Vantor::View::SetDetailLevelSource([] { return 1; });
  }
};

struct ChainCase {
  const char* name;
  std::function<void(TText&)> setup;
  int detailLevel;
  std::size_t vertices;  // "ab" is two glyphs, 12 vertices
};

int g_detailLevel = 0;

class ChainCountTest : public ChainTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainCountTest, EachStepLeavesItsVertexCount) {
  g_detailLevel = GetParam().detailLevel;
  Vantor::View::SetDetailLevelSource([] { return g_detailLevel; });
  TText* t = MakeText("ab", {100, 20});
  GetParam().setup(*t);
  EXPECT_EQ(Stream(t).size(), GetParam().vertices);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ChainCountTest,
    ::testing::Values(
        ChainCase{"plain", [](TText&) {}, 0, 12},
        ChainCase{"underline", [](TText& text) { text.isUnderLine = true; }, 0, 18},
        ChainCase{"strike", [](TText& text) { text.isStrickLine = true; }, 0, 18},
        ChainCase{"underlineAndStrike", [](TText& text) { text.isUnderLine = text.isStrickLine = true; }, 0, 24},
        // Four outline passes below High, eight at it; the source is kept once.
        ChainCase{"outlineLow", [](TText& text) { text.isOutLine = true; }, 1, 12 * 5},
        ChainCase{"outlineHigh", [](TText& text) { text.isOutLine = true; }, 2, 12 * 9},
        ChainCase{"shadow", [](TText& text) { text.isShadow = true; }, 0, 24},
        // The bar is outlined and shadowed, and the shadow shadows the outline.
        ChainCase{"underlineOutlineShadow", [](TText& text) { text.isUnderLine = text.isOutLine = text.isShadow = true; }, 0, 18 * 5 * 2},
        ChainCase{"outlineShadowHigh", [](TText& text) { text.isOutLine = text.isShadow = true; }, 2, 12 * 9 * 2}),
    [](const ::testing::TestParamInfo<ChainCase>& param) { return std::string(param.param.name); });

TEST_F(ChainTest, ShadowComesFirstThenTheOutlineThenTheSourceWithItsBar) {
  TText* t = MakeText("ab", {100, 20});
  t->SetColor(Color(1, 1, 1, 1));
  t->isUnderLine = t->isOutLine = t->isShadow = true;
  t->outLineColor = Color(0, 1, 0, 1);
  t->shadowColor = Color(0, 0, 1, 1);
  const std::vector<UIVertex> s = Stream(t);
  ASSERT_EQ(s.size(), 180u);
  const std::size_t half = 90, block = 18;
  for (std::size_t i = 0; i < half; ++i) EXPECT_EQ(s[i].color, Color32(0, 0, 255, 255)) << i;
  for (std::size_t i = half; i < half + 4 * block; ++i) EXPECT_EQ(s[i].color, Color32(0, 255, 0, 255)) << i;
  for (std::size_t i = half + 4 * block; i < s.size(); ++i) EXPECT_EQ(s[i].color, Color32(255, 255, 255, 255)) << i;
  // The bar (last six of the source) and its first outline copy, moved by the outline's (1, 1).
  const UIVertex& bar = s[s.size() - 6];
  const UIVertex& outlined = s[half + 12];
  EXPECT_FLOAT_EQ(outlined.position.x, bar.position.x + 1);
  EXPECT_FLOAT_EQ(outlined.position.y, bar.position.y + 1);
  // Its shadow, moved by the shadow's (1, -1) from the outline copy.
  EXPECT_FLOAT_EQ(s[12].position.x, outlined.position.x + 1);
  EXPECT_FLOAT_EQ(s[12].position.y, outlined.position.y - 1);
}

TEST_F(ChainTest, GradientRunsFromBottomToTopWithTheTextsAlphaAndSkipsTransparentBlack) {
  TText* t = MakeText("ab", {100, 20});
  t->colorType = TTextColorType::Gradient;
  t->gradientTopColor = Color(1, 0, 0, 1);
  t->gradientBottomColor = Color(0, 0, 1, 1);
  t->SetColor(Color(1, 1, 1, 0.2f));
  std::vector<UIVertex> s = Stream(t);
  ASSERT_EQ(s.size(), 12u);
  // Vertex 0 is a top-left corner, vertex 4 a bottom-left one.
  EXPECT_EQ(s[0].color, Color32(Color(1, 0, 0, 0.2f)));
  EXPECT_EQ(s[4].color, Color32(Color(0, 0, 1, 0.2f)));

  t->SetColor(Color(0, 0, 0, 0));
  s = Stream(t);
  for (const UIVertex& v : s) EXPECT_EQ(v.color, Color32(0, 0, 0, 0));
}

TEST_F(ChainTest, OnAnObjectInactiveItselfTheChainAddsNothing) {
  TText* t = MakeText("ab", {100, 20});
  t->isUnderLine = t->isOutLine = t->isShadow = true;
  const std::vector<UIVertex> before = Stream(t);
  ASSERT_EQ(before.size(), 180u);
  // An inactive text is not rebuilt by the engine; the chain's own guards are what this checks.
  engine::UIMeshBuilder vh;
  t->TextOnPopulateMesh(vh);
  t->GetSceneObject()->SetActive(false);
  t->OnAdvPopulateMesh(vh);
  EXPECT_EQ(vh.VertexCount(), 8);  // two quads: no bar, no outline, no shadow
}

}  // namespace
}  // namespace view_text_test
