// A script fills a virtualised table and scrolls it with injected drags through the engine's scroll
// view, using the table's and the items' members as screens do; then a picture of the scrolled table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <string>

#include "engine/ui/ui_snapshot.h"
#include "scroll_rect_table_fixture.h"
#include "test_support/log_capture.h"

namespace view_ui_test {
namespace {

// Checks a pool of six items over 1000 script rows: what a drag re-renders, what the script
// members answer, and that a snapshot gets written. The fixture adds an engine scroll view over
// the same view and content, and its script replaces the logging callbacks before the first frame,
// so the table starts with these settings. Drags then move the content, the table follows its
// position, and onItemRender appends to the Lua list `rendered`, which tests empty before a step
// they measure. Callbacks count rows from 1; the table's indices count from 0.
class ScrollTableScriptTest : public ScrollTableTest {
 protected:
  void SetUp() override {
    ScrollTableTest::SetUp();
    MakeTable();
    auto* scroll = view_->GetSceneObject()->AddComponent<engine::ScrollView>();
    scroll->SetViewport(view_);
    scroll->SetContent(content_);
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->movementType = engine::ScrollView::MovementType::Clamped;
    Run(R"(
      local T = Vantor.VuiExtend.ScrollRectTable
      rendered = {}
      tbl.pageSize = 6
      tbl.direction = T.Direction.Down
      tbl.columns = 0
      tbl.padding = Vector2(4, 0)
      tbl.tileSize = Vector3(0, 0, 1)
      tbl.onPreRender = function(item, row, e) item.fdata = row end
      tbl.onItemRender = function(item, row, e)
        item.data = e
        item:Get("icon").color = Color(e.r, e.g, 0.4, 1)
        rendered[#rendered + 1] = row
      end
      local data = {}
      for k = 1, 1000 do data[k] = {r = (k % 7) / 7, g = (k % 3) / 3} end
      tbl.data = data
    )");
    // Settle runs at least one frame even with nothing queued, and the table needs that frame to
    // start.
    Settle();
  }
};

TEST_F(ScrollTableScriptTest, DragsMoveTheWindowAndScriptsFillItems) {
  EXPECT_EQ(Eval("tbl.recordCount .. ' ' .. tbl.currFirstIndex .. ' ' .. tbl.itemRect.width"), "1000 0 100");
  Run("rendered = {} Input.Drag(Vector2(850, 375), Vector2(400, 375), 8)");
  RunInput();
  Settle();
  // The window follows the content over cells 104 apart; only the rows that came into view render.
  const int head = static_cast<int>(-content_->GetAnchoredPosition().x / 104.0f);
  ASSERT_GE(head, 3);
  EXPECT_EQ(Eval("tbl.headIndex .. ' ' .. tbl.currFirstIndex"), std::to_string(head) + " " + std::to_string(head));
  std::string entered;
  // With head 4 the window is rows 4 to 9, so rows 6 to 9 entered and the script saw them as "7 8
  // 9 10". The list is sorted before comparing because render order is not the point here.
  for (int row = 6; row < head + 6; ++row) entered += (entered.empty() ? "" : " ") + std::to_string(row + 1);
  EXPECT_EQ(Eval("(function() table.sort(rendered) return table.concat(rendered, ' ') end)()"), entered);
  for (const auto& item : table_->Items()) {
    SetGlobal<ScrollRectItem*>("item", item.Get());
    const int row = std::stoi(Eval("tbl:GetIndex(item)"));
    EXPECT_GE(row, head);
    EXPECT_LE(row, head + 5);
    EXPECT_EQ(Eval("item.fdata"), std::to_string(row + 1));
    EXPECT_EQ(Eval("item.Length .. ' ' .. tostring(item:Get(1) == item:Get('icon'))"), "1 true");
  }
  // Back to the start with a second drag: the rows that come into view are filled again.
  Run("rendered = {} Input.Drag(Vector2(450, 375), Vector2(910, 375), 8)");
  RunInput();
  Settle();
  std::string back = "0";
  // The drag of 460 is longer than the first one of 450, so the clamped content ends at its start.
  // With head 4, rows 0 to 3 return and the text is "0 1 2 3 4"; min() covers a head beyond the
  // six-row window.
  for (int row = 0; row < std::min(head, 6); ++row) back += " " + std::to_string(row + 1);
  EXPECT_EQ(Eval("(function() table.sort(rendered) return tbl.currFirstIndex .. ' ' .. table.concat(rendered, ' ') end)()"),
            back);
}

TEST_F(ScrollTableScriptTest, ScriptMembersRefreshClearAndDispose) {
  vantor_test::LogCapture log;
  SetGlobal<ScrollRectItem*>("item", table_->Items()[0].Get());
  EXPECT_EQ(Eval("tostring(item:Get('missing')) .. ' ' .. tostring(item:Get(2))"), "nil nil");
  EXPECT_TRUE(log.Contains("ScrollRectItem : not found the key [missing]"));
  // Get takes positions from 1, but the message names the position counted from 0, so asking for 2
  // logs [1].
  EXPECT_TRUE(log.Contains("ScrollRectItem : not found the key [1]"));

  Run("rendered = {} tbl:ScrollTo(20) tbl:MarkRefresh(20, -1)");
  Settle();
  EXPECT_EQ(Eval("tbl.currFirstIndex"), "20");
  // Both ends of the range are included: indices 20 and 21 reach the callback as rows 21 and 22.
  Run("rendered = {} tbl:Refresh(20, 21)");
  Settle();
  EXPECT_EQ(Eval("table.concat(rendered, ' ')"), "21 22");
  // The window stands at row 20, yet Clear passes 1 to 6 rather than 21 to 26. It calls back at
  // once, without a frame.
  Run("cleared = {} tbl.onPreRender = function(item, row, e) cleared[#cleared + 1] = row end tbl:Clear()");
  EXPECT_EQ(Eval("table.concat(cleared, ' ')"), "1 2 3 4 5 6");
  EXPECT_EQ(Eval("tbl:GetIndex(item)"), "-1");
  // The positions are negated because onPreRender still appends to the same list; a stray
  // pre-render call would show as a positive number.
  Run("tbl.onItemDispose = function(item, k) cleared[#cleared + 1] = -k end cleared = {} tbl:ItemsDispose()");
  EXPECT_EQ(Eval("table.concat(cleared, ' ')"), "-1 -2 -3 -4 -5 -6");
  EXPECT_TRUE(table_->Items().empty());
}

TEST_F(ScrollTableScriptTest, APictureOfAScrolledTable) {
  Run("Input.Drag(Vector2(850, 375), Vector2(600, 375), 5)");
  RunInput();
  Settle();
  Frame();
  const char* keep = std::getenv("VANTOR_KEEP_SNAPSHOT");
  const std::filesystem::path path =
      keep ? std::filesystem::path(keep) : std::filesystem::path(::testing::TempDir()) / "scrolled_table.png";
  std::string error;
  // This has to be an ASSERT: file_size throws when the file does not exist.
  ASSERT_TRUE(engine::UISnapshot::Save(World(), path, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  EXPECT_GE(std::stoi(Eval("tbl.currFirstIndex")), 1);
}

}  // namespace
}  // namespace view_ui_test
