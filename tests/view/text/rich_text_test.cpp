// RichText: decoding picture codes over a table (literal delimiter, unterminated code, final
// delimiter, offsets, case and spaces, unsafe names, three parts, UTF-16 indexes); the placement of
// the child images (positions under pivots, reuse and deactivation, hidden past half the width,
// size 0 for a cut placeholder, no shadow on the pictures, destroyed images forgotten), with the
// pictures loaded from a packed atlas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_mesh_builder.h"
#include "rich_text_fixture.h"

namespace view_text_test {
namespace {


struct Pic {
  int index;
  std::string name;
  int offsetY;
};

struct DecodeCase {
  const char* label;
  std::string input;
  std::string shown;
  std::vector<Pic> pics;
};

class DecodePicTest : public RichTextTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(DecodePicTest, ShowsPlaceholdersAndListsThePictures) {
  const DecodeCase& c = GetParam();
  RichText* t = MakeRich("", {300, 40});
  EXPECT_EQ(t->DecodePic(c.input), c.shown);
  ASSERT_EQ(t->picInfos.size(), c.pics.size());
  for (std::size_t i = 0; i < c.pics.size(); ++i) {
    EXPECT_EQ(t->picInfos[i].index, c.pics[i].index) << i;
    EXPECT_EQ(t->picInfos[i].spriteName, c.pics[i].name) << i;
    EXPECT_EQ(t->picInfos[i].offsetY, c.pics[i].offsetY) << i;
    EXPECT_EQ(t->picInfos[i].picSize, kFontSize) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DecodePicTest,
    ::testing::Values(
        DecodeCase{"Emoji", "a" + Code("d83dde00") + "b", "a" + kIdeo + "b", {{1, "d83dde00", 0}}},
        DecodeCase{"Offset", Code("icon_gold,5"), kIdeo, {{0, "icon_gold", 5}}},
        DecodeCase{"OffsetWithSignAndSpaces", Code("icon_gold, -3 "), kIdeo, {{0, "icon_gold", -3}}},
        DecodeCase{"OffsetNotAnInteger", Code("icon_gold,1.5"), kIdeo, {{0, "icon_gold", 0}}},
        DecodeCase{"OffsetTooLarge", Code("icon_gold,99999999999"), kIdeo, {{0, "icon_gold", 0}}},
        DecodeCase{"CaseAndSpaces", Code("Icon Gold"), kIdeo, {{0, "icongold", 0}}},
        DecodeCase{"DoubledIsLiteral", "x" + kCode + kCode + "y", "x" + kCode + "y", {}},
        DecodeCase{"FinalDelimiterDropped", "abc" + kCode, "abc", {}},
        DecodeCase{"UnterminatedEndsTheText", "ab" + kCode + "cd", "ab", {}},
        DecodeCase{"TwoPictures", "x" + Code("a") + "y" + Code("b") + "z", "x" + kIdeo + "y" + kIdeo + "z",
                   {{1, "a", 0}, {3, "b", 0}}},
        // Indexes count UTF-16 units: the pair before the code takes two.
        DecodeCase{"IndexInUnits", kGrin + Code("d83dde00"), kGrin + kIdeo, {{2, "d83dde00", 0}}},
        DecodeCase{"ThreeParts", Code("icon_gold,1,2"), kIdeo, {{0, "d83cdf07", 0}}},
        DecodeCase{"InvalidPathCharacter", Code("a<b"), kIdeo, {{0, "d83cdf07", 0}}},
        DecodeCase{"ControlCharacter", Code("a\tb"), kIdeo, {{0, "d83cdf07", 0}}},
        DecodeCase{"FolderSeparator", Code("../x/y"), kIdeo, {{0, "d83cdf07", 0}}},
        // No address reaches the loaders from text, whatever its case.
        DecodeCase{"WebAddress", Code("HTTP://host/x.png"), kIdeo, {{0, "d83cdf07", 0}}},
        DecodeCase{"Empty", "", "", {}}),
    [](const ::testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.label); });

TEST_F(RichTextTest, PicturesSitOnTheirPlaceholdersUnderEveryPivot) {
  // 'a' then the placeholder: its empty quad lies at the pen (x 10 from the left) on the baseline (16
  // below the top); the picture's centre is half its size right of and above that point, relative to
  // the rectangle's centre, wherever the pivot is.
  const Vector2 pivots[] = {{0.5f, 0.5f}, {0, 1}, {1, 0}, {0.25f, 0.75f}};
  for (const Vector2& pivot : pivots) {
    RichText* t = MakeRich("a" + Code("d83dde00") + "b", {300, 40}, pivot);
    Show();
    ASSERT_EQ(t->images.size(), 1u);
    const ImageExtension* image = t->images[0].Get();
    EXPECT_TRUE(Active(image));
    EXPECT_EQ(RectOf(image)->GetAnchoredPosition(), Vector2(-150 + 10 + 10, 20 - 16 + 10)) << pivot.x << "," << pivot.y;
    EXPECT_EQ(RectOf(image)->GetRect().size(), Vector2(20, 20));
    EXPECT_EQ(ShownSprite(image), "d83dde00");
    EXPECT_EQ(image->GetSceneObject()->GetName(), "rich image");
    EXPECT_EQ(image->relativeImage->GetColor(), engine::Color::white);
    World().Destroy(t->GetSceneObject());
  }
}

TEST_F(RichTextTest, TheOffsetRaisesThePictureAndTheSpriteKeepsItsAspect) {
  RichText* t = MakeRich(Code("icon_gold,5"), {300, 40});
  Show();
  const ImageExtension* image = t->images.at(0).Get();
  EXPECT_EQ(RectOf(image)->GetAnchoredPosition(), Vector2(-150 + 10, 20 - 16 + 10 + 5));
  EXPECT_EQ(RectOf(image)->GetRect().size(), Vector2(20, 10));  // 32 x 16 fitted into 20 x 20
  EXPECT_EQ(ShownSprite(image), "icon_gold");
}

TEST_F(RichTextTest, ImagesAreReusedAndSurplusOnesDeactivated) {
  RichText* t = MakeRich(Code("d83dde00") + Code("icon_gold") + Code("d83cdf07"), {300, 40});
  Show();
  ASSERT_EQ(t->images.size(), 3u);
  const std::vector<engine::Ref<ImageExtension>> first = t->images;
  for (const auto& image : first) EXPECT_TRUE(Active(image.Get()));

  t->SetRichText("x" + Code("icon_gold"));
  Show();
  ASSERT_EQ(t->images.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(t->images[i].Get(), first[i].Get()) << i;
  EXPECT_TRUE(Active(t->images[0].Get()));
  EXPECT_FALSE(Active(t->images[1].Get()));
  EXPECT_FALSE(Active(t->images[2].Get()));
  EXPECT_EQ(ShownSprite(t->images[0].Get()), "icon_gold");
  EXPECT_EQ(t->GetSceneObject()->GetTransform()->ChildCount(), 3u);
}

TEST_F(RichTextTest, DestroyedImagesAreForgottenAndMadeAgain) {
  RichText* t = MakeRich(Code("d83dde00") + Code("icon_gold"), {300, 40});
  Show();
  ASSERT_EQ(t->images.size(), 2u);
  engine::Ref<ImageExtension> kept = t->images[1];
  World().Destroy(t->images[0]->GetSceneObject());
  t->SetVerticesDirty();
  Show();
  ASSERT_EQ(t->images.size(), 2u);
  EXPECT_EQ(t->images[0].Get(), kept.Get());  // the survivor moves up and shows the first picture
  EXPECT_TRUE(t->images[1]);
  EXPECT_EQ(ShownSprite(t->images[0].Get()), "d83dde00");
  EXPECT_EQ(ShownSprite(t->images[1].Get()), "icon_gold");
}

TEST_F(RichTextTest, APicturePastHalfTheWidthIsHidden) {
  // Ten narrow characters in a box 100 wide, not wrapped: the placeholder starts at the right edge.
  RichText* t = MakeRich("aaaaaaaaaa" + Code("d83dde00"), {100, 40});
  t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  Show();
  ASSERT_EQ(t->images.size(), 1u);
  EXPECT_EQ(RectOf(t->images[0].Get())->GetAnchoredPosition().x, -50 + 100 + 10);
  EXPECT_FALSE(Active(t->images[0].Get()));
}

TEST_F(RichTextTest, APlaceholderCutByTruncationGetsSizeZero) {
  // Only the first line fits the box's height.
  RichText* t = MakeRich("a\n" + Code("d83dde00"), {300, 20});
  Show();
  ASSERT_EQ(t->picInfos.size(), 1u);
  EXPECT_EQ(t->picInfos[0].picSize, 0.0f);
  EXPECT_EQ(RectOf(t->images.at(0).Get())->GetRect().size(), Vector2(0, 0));
  EXPECT_EQ(t->picInfos[0].ToString(), "index:2,spriteName:d83dde00,picSize:0");
}

TEST_F(RichTextTest, TheShadowIsTheTextsAloneAndTheShownTextIsTheDecodedOne) {
  RichText* t = MakeRich("a" + Code("d83dde00") + "b", {300, 40});
  t->isShadow = true;
  Show();
  EXPECT_EQ(t->GetText(), "a" + kIdeo + "b");
  EXPECT_EQ(t->GetMesh().vertices.size(), 2u * 3u * 6u);  // three glyphs and their shadows, as a stream
  const ImageExtension* image = t->images.at(0).Get();
  EXPECT_EQ(image->relativeImage->GetMesh().vertices.size(), 4u);  // one quad, no copy
  EXPECT_EQ(t->picInfos[0].ToString(), "index:1,spriteName:d83dde00,picSize:20");
}

}  // namespace
}  // namespace view_text_test
