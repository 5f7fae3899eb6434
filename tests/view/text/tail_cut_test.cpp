// The two tail cuts and the bars, on recorded meshes in the test font (a glyph and a dot are 10 wide,
// "..." is 30): which glyphs stay, where the dots go, and the bars measured on the "..." layout.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "text_fixture.h"
#include "view/text/tail_cut_text.h"

namespace view_text_test {
namespace {

using engine::HorizontalWrapMode;

struct CutCase {
  const char* name;
  const char* text;
  TextAnchor alignment;
  HorizontalWrapMode wrap;
  bool tailCut, wrapTailCut, font;
  std::vector<float> leftEdges;  // of every glyph quad left, dots included
};

class TailCutTest : public TextTest, public ::testing::WithParamInterface<CutCase> {};

// A one-line box 50 wide centred on its pivot: x runs from -25 to 25, the dots' room starts at -5.
TEST_P(TailCutTest, KeepsTheGlyphsBeforeTheDotsRoom) {
  const CutCase& c = GetParam();
  TText* t = MakeText(c.text, {50, 20}, c.alignment);
  t->SetHorizontalOverflow(c.wrap);
  t->isTailCut = c.tailCut;
  t->isWrapTailCut = c.wrapTailCut;
  if (!c.font) t->SetFont(nullptr);
  EXPECT_EQ(LeftEdges(Stream(t)), c.leftEdges);
}

const std::vector<float> kCut{-25, -15, -5, 5, 15};  // "ab..."

INSTANTIATE_TEST_SUITE_P(
    Cases, TailCutTest,
    ::testing::Values(
        CutCase{"fits", "ab", TextAnchor::UpperLeft, HorizontalWrapMode::Overflow, true, false, true, {-25, -15}},
        CutCase{"leftOverflow", "abcdefghij", TextAnchor::UpperLeft, HorizontalWrapMode::Overflow, true, false, true, kCut},
        // Starts at -50: moved right to the box's left edge first, then cut as on the left.
        CutCase{"centredOverflow", "abcdefghij", TextAnchor::MiddleCenter, HorizontalWrapMode::Overflow, true, false, true,
                kCut},
        // The wrapped cut would give "abcd..." here (the stream is truncated to one line).
        CutCase{"bothFlags", "abcdefghij", TextAnchor::UpperLeft, HorizontalWrapMode::Wrap, true, true, true, kCut},
        CutCase{"noFont", "abcdefghij", TextAnchor::UpperLeft, HorizontalWrapMode::Overflow, true, false, false, {}}),
    [](const ::testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

struct WrapCase {
  const char* name;
  const char* text;
  std::vector<float> leftEdges;
};

class WrapTailCutTest : public TextTest, public ::testing::WithParamInterface<WrapCase> {
 protected:
  // Two lines of five glyphs in a box 50 wide with its pivot on the left edge (x from 0 to 50).
  TText* MakeWrapped(const std::string& text) {
    TText* t = MakeText(text, {50, 40});
    t->GetRectTransform()->SetPivot({0.0f, 0.5f});
    t->isWrapTailCut = true;
    return t;
  }
};

TEST_P(WrapTailCutTest, ReplacesTheLastGlyphThatLeavesRoomForTheDots) {
  EXPECT_EQ(LeftEdges(Stream(MakeWrapped(GetParam().text))), GetParam().leftEdges);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTailCutTest,
    ::testing::Values(
        // "abcde" / "fghij" shown of 14: "g" at 10 is the last with 10 + 30 < 50.
        WrapCase{"truncated", "abcdefghijklmn", {0, 10, 20, 30, 40, 0, 10, 20, 30}},
        WrapCase{"untruncated", "abc", {0, 10, 20}},
        // Tags draw nothing but count in the length, so the text is cut though all of it shows.
        WrapCase{"tagged", "<b>ab</b>", {0, 10, 20, 30}},
        WrapCase{"empty", "", {}}),
    [](const ::testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

TEST_F(WrapTailCutTest, TheDotsSitOnTheReplacedGlyphsBottomLeftCorner) {
  TText* t = MakeWrapped("abcdefghijklmn");
  t->isWrapTailCut = false;
  const Vector3 corner = Stream(t)[6 * 6 + 4].position;  // "g"
  t->isWrapTailCut = true;
  const std::vector<UIVertex> cut = Stream(t);
  ASSERT_EQ(cut.size(), 9u * 6u);
  EXPECT_EQ(cut[6 * 6 + 4].position, corner);
}

TEST_F(TailCutTest, TailCutTextIsCreatedWithTheCutOn) {
  auto* t = MakeText<Vantor::View::TailCutText>("abcdefghij", {50, 20});
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_TRUE(t->isTailCut);
  EXPECT_EQ(LeftEdges(Stream(t)), kCut);
}

class LinesTest : public TextTest {
 protected:
  // The bar appended at `at` of a stream: x from, x to, top, height.
  static std::vector<float> Bar(const std::vector<UIVertex>& s, std::size_t at) {
    return {s[at].position.x, s[at + 5].position.x, s[at + 5].position.y, s[at + 5].position.y - s[at].position.y};
  }
};

TEST_F(LinesTest, TwoLinesGetTwoBarsAsWideAsTheirGlyphsHangingFromTheirLowestVertex) {
  TText* t = MakeText("ab\ncd", {100, 40});
  t->isUnderLine = true;
  t->SetColor(Color(1, 0, 0, 1));
  const std::vector<UIVertex> plain = [&] {
    t->isUnderLine = false;
    auto s = Stream(t);
    t->isUnderLine = true;
    return s;
  }();
  const std::vector<UIVertex> s = Stream(t);
  ASSERT_EQ(s.size(), plain.size() + 12);  // "a", "b", the line break's empty quad, "c", "d"; two bars
  const float lowest0 = plain[4].position.y, lowest1 = plain[3 * 6 + 4].position.y;
  // Half of the "_" glyph's 2 pixels.
  EXPECT_EQ(Bar(s, plain.size()), (std::vector<float>{-50, -30, lowest0, 1}));
  EXPECT_EQ(Bar(s, plain.size() + 6), (std::vector<float>{-50, -30, lowest1, 1}));
  EXPECT_EQ(s[plain.size()].color, Color32(255, 0, 0, 255));
  // Textured from the middle of "_" (solid ink), so the bar draws.
  const auto info = font_->GetCharacterInfo(U'_', kFontSize);
  ASSERT_TRUE(info);
  EXPECT_EQ(s[plain.size()].uv0, (info->uvBottomLeft + info->uvTopRight) * 0.5f);
}

TEST_F(LinesTest, AfterATailCutTheBarFollowsTheDotsLayoutOfThreeCharacters) {
  TText* t = MakeText("abcdefghij", {50, 20});
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  t->isTailCut = t->isUnderLine = true;
  const std::vector<UIVertex> s = Stream(t);
  ASSERT_EQ(s.size(), 5u * 6u + 6u);
  const std::vector<float> bar = Bar(s, 30);
  EXPECT_EQ(bar[0], -25.0f);  // "a", "b" and the first dot
  EXPECT_EQ(bar[1], 5.0f);
}

TEST_F(LinesTest, ReadsBoundedByTheStreamAndNothingWhileInactive) {
  TText* t = MakeText("ab\ncd", {100, 40});
  Stream(t);  // fills the cached generator with two lines
  const std::vector<UIVertex> full = Stream(t);
  engine::UIMeshBuilder vh;
  vh.AddUIVertexQuad(std::vector<UIVertex>{full[0], full[1], full[2], full[4]});  // only "a"
  t->ApplyLine(vh, 1.0f, Color(1, 1, 1, 1), 0.5f);
  std::vector<UIVertex> s;
  vh.GetUIVertexStream(s);
  // The first line runs past the stream: measured over "a"; the second lies wholly past: no bar.
  ASSERT_EQ(s.size(), 12u);
  EXPECT_EQ(Bar(s, 6)[0], -50.0f);
  EXPECT_EQ(Bar(s, 6)[1], -40.0f);

  t->GetSceneObject()->SetActive(false);
  t->ApplyLine(vh, 1.0f, Color(1, 1, 1, 1), 0.5f);
  EXPECT_EQ(vh.VertexCount(), 12);  // the glyph and its bar as before: no second bar
}

}  // namespace
}  // namespace view_text_test
