// UrlText: tag stripping over a table (one and two links, malformed and stray tags, UTF-16
// indexes), rows and merged rectangles, and the component in the test font: a wrapped link tapped
// on both rows through the event system, the hit edges, a link cut by truncation, and the tagged
// string kept for the property and the layout.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/event_data.h"
#include "test_support/log_capture.h"
#include "text_fixture.h"
#include "view/text/url_text.h"

namespace view_text_test {
namespace {

using Vantor::View::UrlText;

struct Link {
  std::string key;
  int start, end;
};

struct ModifyCase {
  const char* label;
  std::string input;
  std::string shown;
  std::optional<std::vector<Link>> links;
};

class ModifyTest : public ::testing::TestWithParam<ModifyCase> {};

TEST_P(ModifyTest, StripsTheTagsAndListsTheLinks) {
  const ModifyCase& c = GetParam();
  std::string text = c.input;
  const auto entries = UrlText::Modify(text);
  EXPECT_EQ(text, c.shown);
  ASSERT_EQ(entries.has_value(), c.links.has_value());
  if (!entries) return;
  ASSERT_EQ(entries->size(), c.links->size());
  for (std::size_t i = 0; i < entries->size(); ++i) {
    EXPECT_EQ((*entries)[i].ShowWord, (*c.links)[i].key) << i;
    EXPECT_EQ((*entries)[i].StartIndex, (*c.links)[i].start) << i;
    EXPECT_EQ((*entries)[i].EndIndex, (*c.links)[i].end) << i;
    EXPECT_TRUE((*entries)[i].Rects.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, ModifyTest,
    ::testing::Values(
        ModifyCase{"One", "see <url=shop>the shop</url> now", "see the shop now", std::vector<Link>{{"shop", 4, 12}}},
        // The second span counts in the string with the first link's tags gone.
        ModifyCase{"Two", "a<url=k1>x</url>b<url=k2>yy</url>c", "axbyyc", std::vector<Link>{{"k1", 1, 2}, {"k2", 3, 5}}},
        ModifyCase{"None", "plain <b>text</b>", "plain <b>text</b>", std::nullopt},
        ModifyCase{"NoClosingTag", "a<url=k>x", "a<url=k>x", std::nullopt},
        ModifyCase{"ClosingTagFirst", "</url><url=k>x</url>", "</url><url=k>x</url>", std::nullopt},
        // The first ">" after "<url=" is the closing tag's own: no negative span, the scan ends.
        ModifyCase{"KeyRunsIntoTheClosingTag", "a<url=k</url>b", "a<url=k</url>b", std::nullopt},
        ModifyCase{"MalformedAfterALink", "<url=a>x</url> <url=b", "x <url=b", std::vector<Link>{{"a", 0, 1}}},
        ModifyCase{"StrayClosingTagAfterALink", "<url=a>x</url></url><url=b>y</url>", "x</url><url=b>y</url>",
                   std::vector<Link>{{"a", 0, 1}}},
        ModifyCase{"EmptyVisibleText", "<url=k></url>z", "z", std::vector<Link>{{"k", 0, 0}}},
        // Indexes are UTF-16 units: U+20AC is one, U+1F600 two.
        ModifyCase{"Units", "\xE2\x82\xAC\xF0\x9F\x98\x80<url=k>\xC3\xA9</url>", "\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA9",
                   std::vector<Link>{{"k", 3, 4}}}),
    [](const ::testing::TestParamInfo<ModifyCase>& param) { return std::string(param.param.label); });

TEST(UrlRectsTest, RowsStartWhereTheLeftEdgeGoesBackAndMergeToTheirBounds) {
  using R = Rect;
  EXPECT_TRUE(UrlText::SplitRectsByRow({}).empty());
  EXPECT_EQ(UrlText::SplitRectsByRow({R(5, 0, 10, 20)}).size(), 1u);
  const auto rows = UrlText::SplitRectsByRow({R(60, 0, 10, 20), R(70, 0, 10, 20), R(0, -20, 10, 20), R(10, -20, 10, 20)});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[1].size(), 2u);
  EXPECT_EQ(UrlText::MergeRect(rows[0]), R(60, 0, 20, 20));
  EXPECT_EQ(UrlText::MergeRect({R(0, -20, 10, 20), R(10, -25, 10, 30)}), R(0, -25, 20, 30));
}

// "abcdef" + a link over "ghijklmn" in a box 100 x 40 at (200, 200): ten characters fit a line,
// so the link runs over x 10..50 of the first line (y 0..20) and x -50..-10 of the second (y -20..0).
class UrlTextTest : public TextTest {
 protected:
  static constexpr const char* kTagged = "abcdef<url=k>ghijklmn</url>";

  UrlText* MakeLink(const Vector2& size = {100, 40}) {
    UrlText* t = MakeText<UrlText>(kTagged, size);
    t->OnClick = [this](const std::string& key) { clicked_.push_back(key); };
    Frame();
    return t;
  }
  void ClickAt(UrlText* t, const Vector2& screen) {
    engine::PointerEventData data(events_);
    data.position = screen;
    t->OnPointerClick(data);
  }

  std::vector<std::string> clicked_;
};

TEST_F(UrlTextTest, AWrappedLinkHasARectanglePerRowAndATapOnEitherCallsItsKey) {
  vantor_test::LogCapture log;
  UrlText* t = MakeLink();
  ASSERT_TRUE(t->entries.has_value());
  ASSERT_EQ(t->entries->size(), 1u);
  EXPECT_EQ(t->entries->at(0).Rects, (std::vector<Rect>{Rect(10, 0, 40, 20), Rect(-50, -20, 40, 20)}));
  Input().Tap({230, 210});
  RunInput();
  Input().Tap({170, 190});
  RunInput();
  Input().Tap({205, 210});  // "f", no link
  RunInput();
  EXPECT_EQ(clicked_, (std::vector<std::string>{"k", "k"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "k"), 2);
}

TEST_F(UrlTextTest, LeftAndBottomEdgesHitRightAndTopEdgesDoNot) {
  UrlText* t = MakeLink();
  struct Row {
    Vector2 screen;
    bool hit;
  };
  const Row rows[] = {
      {{210, 200}, true},   // first row's lower-left corner
      {{249.9f, 219.9f}, true},
      {{150, 180}, true},   // second row's lower-left corner
      {{190, 190}, false},  // second row's right edge
      {{170, 200}, false},  // second row's top edge (the first line's "c" there)
      {{209.9f, 210}, false},
  };
  for (const Row& r : rows) {
    clicked_.clear();
    ClickAt(t, r.screen);
    EXPECT_EQ(clicked_.size(), r.hit ? 1u : 0u) << r.screen.x << "," << r.screen.y;
  }
}

TEST_F(UrlTextTest, ATruncatedLinkCannotBeTappedWhereItWasNotDrawn) {
  UrlText* t = MakeLink({100, 20});  // one line only
  ASSERT_TRUE(t->entries.has_value());
  EXPECT_EQ(t->entries->at(0).Rects, (std::vector<Rect>{Rect(10, -10, 40, 20)}));
  ClickAt(t, {170, 185});
  EXPECT_TRUE(clicked_.empty());
  ClickAt(t, {230, 200});
  EXPECT_EQ(clicked_, (std::vector<std::string>{"k"}));
}

TEST_F(UrlTextTest, TheStringKeepsItsTagsAndWithoutALinkOrCallbackClicksDoNothing) {
  UrlText* t = MakeLink();
  EXPECT_EQ(t->GetText(), kTagged);
  EXPECT_EQ(t->GetPreferredWidth(), 27 * 10.0f);  // measured on the tagged string
  EXPECT_EQ(t->GetMesh().vertices.size(), 14u * 4u);  // drawn without the tags
  t->OnClick = nullptr;
  ClickAt(t, {230, 210});
  t->SetText("no link here");
  t->OnClick = [this](const std::string& key) { clicked_.push_back(key); };
  Frame();
  EXPECT_FALSE(t->entries.has_value());
  ClickAt(t, {230, 210});
  EXPECT_TRUE(clicked_.empty());
}

}  // namespace
}  // namespace view_text_test
