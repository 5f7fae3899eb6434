// EmojiRichText's measures (codes raw for the height, decoded for the size, the clamps) and
// EmojiInputRichText's raw and shown text; RichText and EmojiRichText as scripts drive them.

#include <gtest/gtest.h>

#include <string>

#include "rich_text_fixture.h"
#include "view/text/emoji_input_rich_text.h"
#include "view/text/emoji_rich_text.h"

namespace view_text_test {
namespace {

using Vantor::View::EmojiInputRichText;
using Vantor::View::EmojiRichText;


TEST_F(RichTextTest, TheHeightCountsCodesAsTheyStandWrappedToTheRectangle) {
  auto* t = MakeRich<EmojiRichText>("", {50, 40});
  // Ten narrow units (100 wide) wrap into two lines of 20 in a box 50 wide; decoded they would be one.
  EXPECT_EQ(t->GetTextHeight(Code("d83dde00")), 40.0f);
  EXPECT_EQ(t->GetTextHeight("ab"), 20.0f);
  EXPECT_EQ(t->GetTextHeight(""), 20.0f);  // an empty text is one empty line
}

TEST_F(RichTextTest, TheSizeIsTheDecodedTextsClampedToTheLimits) {
  auto* t = MakeRich<EmojiRichText>("shown", {300, 40});
  Show();
  const std::size_t meshBefore = t->GetMesh().vertices.size();
  struct Row {
    std::string text;
    float maxWidth, minHeight;
    Vector2 size;
  };
  const Row rows[] = {
      {"ab", 300, 30, {20, 30}},                    // unwrapped width, at least minHeight
      {"ab" + Code("d83dde00"), 300, 0, {40, 20}},  // the picture counts as one U+3000
      {"aaaaaaaaaa", 50, 0, {50, 40}},              // at most maxWidth; wrapped to it for the height
      {"a\nb\nc", 300, 10, {10, 60}},               // no vertical cut
  };
  for (const Row& r : rows) EXPECT_EQ(t->GetTextSize(r.text, r.maxWidth, r.minHeight), r.size) << r.text;
  EXPECT_EQ(t->GetMesh().vertices.size(), meshBefore);  // the mesh is left alone
  t->GetTextSize("x" + Code("icon_gold"), 300, 0);
  ASSERT_EQ(t->picInfos.size(), 1u);  // until the next rebuild decodes richText again
  EXPECT_EQ(t->picInfos[0].spriteName, "icon_gold");
}

TEST_F(RichTextTest, TheInputTextKeepsTheRawStringAndShowsPictures) {
  auto* t = MakeRich<EmojiInputRichText>("", {300, 40});
  t->SetText("hi" + kGrin + "\xE2\x98\x83");  // a listed emoji, and U+2603 (no picture)
  EXPECT_EQ(t->ltext, "hi" + kGrin + "\xE2\x98\x83");
  EXPECT_EQ(t->GetText(), t->ltext);  // right after setting
  EXPECT_EQ(t->GetRichText(), "hi" + Code("d83dde00") + "*");
  Show();
  EXPECT_EQ(t->GetText(), "hi" + kIdeo + "*");  // the display string once rebuilt
  EXPECT_EQ(t->ltext, "hi" + kGrin + "\xE2\x98\x83");
  ASSERT_EQ(t->images.size(), 1u);
  EXPECT_EQ(ShownSprite(t->images[0].Get()), "d83dde00");
  // richText set directly keeps its value raw too.
  t->SetRichText(Code("x"));
  EXPECT_EQ(t->ltext, Code("x"));
}

TEST_F(RichTextTest, ScriptsDriveRichTextAndTheMeasures) {
  auto* rich = MakeRich<EmojiRichText>("", {300, 40});
  SetGlobal("rt", static_cast<engine::Component*>(rich));
  Run("rt.richText = 'a\\226\\137\\153d83dde00\\226\\137\\153b'");
  EXPECT_EQ(rich->GetRichText(), "a" + Code("d83dde00") + "b");
  EXPECT_EQ(Eval("rt.richText == 'a\\226\\137\\153d83dde00\\226\\137\\153b'"), "true");
  Show();
  EXPECT_EQ(Eval("#rt.images"), "1");
  EXPECT_EQ(Eval("rt.images[1].spriteName"), "d83dde00");
  EXPECT_EQ(Eval("rt:GetTextHeight('ab')"), "20");
  EXPECT_EQ(Eval("(function() local s = rt:GetTextSize('ab', 300, 30); return s.x .. 'x' .. s.y end)()"), "20x30");
  EXPECT_EQ(Eval("rt.text"), "a" + kIdeo + "b");  // the inherited members are there
  // Scripts may hand the list over; the next placement makes what is missing.
  Run("rt.images = {}");
  EXPECT_TRUE(rich->images.empty());
  rich->SetVerticesDirty();
  Show();
  EXPECT_EQ(rich->images.size(), 1u);
}

}  // namespace
}  // namespace view_text_test
