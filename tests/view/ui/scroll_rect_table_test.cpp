// The virtualised table against a real script table: which rows a move re-fills and with which items,
// grid geometry, render rates, inserts and removals through the compiled snippets, and the teardown.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/scripting/tgui_utils.h"
#include "scroll_rect_table_fixture.h"

namespace view_ui_test {
namespace {

using Dir = ScrollRectTable::Direction;

// A 100-row single line with the window at 0, all rendered.
class ScrollLineTest : public ScrollTableTest {
 protected:
  void SetUp() override {
    ScrollTableTest::SetUp();
    MakeTable();
    Run("tbl.data = rows(100)");
    Settle();
    // Drops the callbacks of the first fill, so a test's first TakeLog holds just what its own
    // steps caused.
    TakeLog();
  }
  // Scrolls the content so that `head` is the first row in view.
  void ScrollToHead(int head) {
    // Cells are 100 wide without padding and the content moves left as the table scrolls forward:
    // head 20 puts it at x = -2000.
    content_->SetAnchoredPosition({-100.0f * static_cast<float>(head), 0});
    Settle();
  }
};

// One scroll and the items it should reuse. Rows count from 0 here, and the steps run on one
// table, so the sources of a step are rows left in view by the step before.
struct WindowStep {
  int head;
  // Each re-filled row with the row its item showed before, in visiting order.
  std::vector<std::pair<int, int>> refills;
};

TEST_F(ScrollLineTest, WindowMovesHandRowsOverAsATable) {
  // The row and its source add up to the same number within a step: the old head plus the new last
  // row. Going from head 1 to 3 that is 1 + 7 = 8, hence row 6 from 2 and row 7 from 1. A jump
  // costs five refills however far it goes.
  const std::vector<WindowStep> steps{
      {1, {{5, 0}}},                                          // one row forward
      {3, {{6, 2}, {7, 1}}},                                  // two rows: in reverse order
      {8, {{8, 7}, {9, 6}, {10, 5}, {11, 4}, {12, 3}}},       // a page
      {50, {{50, 12}, {51, 11}, {52, 10}, {53, 9}, {54, 8}}},  // a jump
      {0, {{0, 54}, {1, 53}, {2, 52}, {3, 51}, {4, 50}}},     // back to the top
  };
  for (const WindowStep& step : steps) {
    SCOPED_TRACE("head " + std::to_string(step.head));
    // The items have to be looked up before the scroll; afterwards no item shows the source rows
    // and ItemOf would answer -1.
    std::vector<int> itemOfSource;
    for (const auto& [row, source] : step.refills) itemOfSource.push_back(ItemOf(source));
    ScrollToHead(step.head);
    EXPECT_EQ(table_->currFirstIndex(), step.head);
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < step.refills.size(); ++k) {
      const int row = step.refills[k].first;
      EXPECT_EQ(ItemOf(row), itemOfSource[k]) << "row " << row;
      expected.push_back("pre " + std::to_string(row + 1) + " r" + std::to_string(row + 1));
    }
    // A second loop, because the pre-render calls for the whole step come before its first render.
    // For head 3 the log reads pre 7, pre 8, render 7, render 8.
    for (const auto& [row, source] : step.refills)
      expected.push_back("render " + std::to_string(row + 1) + " r" + std::to_string(row + 1));
    EXPECT_EQ(TakeLog(), expected);  // rows that stay in view are not touched
    EXPECT_EQ(table_->Items().size(), 5u);
  }
}

TEST_F(ScrollLineTest, RenderedItemsSitInTheirCells) {
  ScrollToHead(20);
  const std::vector<int>& rows = table_->ItemRows();
  // Compared as a set, since reuse leaves the items in an order that does not follow the rows.
  ASSERT_EQ(std::set<int>(rows.begin(), rows.end()), (std::set<int>{20, 21, 22, 23, 24}));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Vector3 local = table_->Items()[k]->GetTransform()->GetLocalPosition();
    // The position is the centre of the cell, measured from the content's top left: row 20 sits at
    // x = 100 * 20 + 50 = 2050, and half the height of 50 below the top.
    EXPECT_FLOAT_EQ(local.x, 100.0f * static_cast<float>(rows[k]) + 50.0f);
    EXPECT_FLOAT_EQ(local.y, -25.0f);
  }
  // The content spans the 100 rows, not the five items: 100 * 100 wide and one tile high.
  EXPECT_EQ(content_->GetSizeDelta(), Vector2(10000, 50));
}

TEST_F(ScrollLineTest, RefreshOfAnItemReRendersItsOwnRow) {
  ScrollToHead(20);
  TakeLog();
  // Row 22 may be held by an item at another position in the list, so it is found through ItemOf.
  // The callbacks then report it as row 23.
  ScrollRectItem* item = table_->Items()[static_cast<std::size_t>(ItemOf(22))].Get();
  SetGlobal<ScrollRectItem*>("item", item);
  Run("tbl:Refresh(item)");
  Settle();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"pre 23 r23", "render 23 r23"}));
  EXPECT_EQ(Eval("tbl:GetIndex(item)"), "22");
}

// One render rate with the queue length expected after successive frames. At 0.5 a render happens
// in every second frame; at 2.5 the first frame takes three and the second the remaining two; at 0
// the queue never drains.
struct RateCase {
  const char* name;
  float rate;
  std::vector<std::size_t> pendingAfterEachFrame;  // of 5 queued renders
};

class RenderRates : public ScrollLineTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RenderRates, SpreadRendersOverFrames) {
  table_->renderPerFrames = GetParam().rate;
  Run("tbl:Refresh(-1, -1)");
  // The refresh queues the whole window at once and renders nothing before a frame runs. The
  // frames below are stepped one by one, as Settle would run several and hide the steps between.
  ASSERT_EQ(table_->PendingRenders(), 5u);
  std::vector<std::size_t> pending;
  for (std::size_t i = 0; i < GetParam().pendingAfterEachFrame.size(); ++i) {
    Frame();
    pending.push_back(table_->PendingRenders());
  }
  EXPECT_EQ(pending, GetParam().pendingAfterEachFrame);
}

INSTANTIATE_TEST_SUITE_P(Rates, RenderRates,
                         ::testing::Values(RateCase{"Half", 0.5f, {5, 4, 4, 3}}, RateCase{"One", 1.0f, {4, 3, 2, 1}},
                                           RateCase{"TwoAndAHalf", 2.5f, {2, 0, 0, 0}},
                                           RateCase{"Zero", 0.0f, {5, 5, 5, 5}}),
                         [](const ::testing::TestParamInfo<RateCase>& param) { return std::string(param.param.name); });

// One growth direction with its expected results. Up mirrors Down: the height and the cell's y
// change sign while x stays.
struct GridCase {
  const char* name;
  Dir direction;
  float contentHeight;
  Vector3 row7;
};

class GridLayouts : public ScrollTableTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayouts, SizesTheContentAndPlacesCells) {
  MakeTable(3, GetParam().direction);
  table_->padding = {10, 5};
  // A page of ten gives the ten rows an item each, so row 7 is sure to be found.
  table_->pageSize = 10;
  Run("tbl.data = rows(10)");
  Settle();
  EXPECT_FLOAT_EQ(content_->GetSizeDelta().x, 10.0f + 3.0f * 110.0f);
  EXPECT_FLOAT_EQ(content_->GetSizeDelta().y, GetParam().contentHeight);
  const int item = ItemOf(7);
  ASSERT_GE(item, 0);
  EXPECT_EQ(table_->Items()[static_cast<std::size_t>(item)]->GetTransform()->GetLocalPosition(), GetParam().row7);
}

INSTANTIATE_TEST_SUITE_P(Directions, GridLayouts,
                         ::testing::Values(GridCase{"Down", Dir::Down, 225.0f, {170, -140, 0}},
                                           GridCase{"Up", Dir::Up, -225.0f, {170, 140, 0}}),
                         [](const ::testing::TestParamInfo<GridCase>& param) { return std::string(param.param.name); });

TEST_F(ScrollTableTest, GridWindowFollowsForwardScrollsOnly) {
  MakeTable(3);
  Run("tbl.data = rows(30)");
  Settle();
  // Offsets are taken from where the content rests after the table has started, not from an
  // assumed zero.
  const Vector2 start = content_->GetAnchoredPosition();
  content_->SetAnchoredPosition(start - Vector2(0, 60));  // pulled past its start: a positive head
  Settle();
  // Lines are 50 high and hold three rows. A pull of 60 passes one whole line, giving head 3, but
  // the window stays at row 0. Forward by 120 passes two lines: the head is -6 and the first row
  // 6, so the two values differ in sign in a grid.
  EXPECT_EQ(table_->headIndex(), 3);
  EXPECT_EQ(table_->currFirstIndex(), 0);
  content_->SetAnchoredPosition(start + Vector2(0, 120));  // two lines forward
  Settle();
  EXPECT_EQ(table_->headIndex(), -6);
  EXPECT_EQ(table_->currFirstIndex(), 6);
}

TEST_F(ScrollTableTest, AnEmptyTableShowsTheEmptyItemAndRendersNothing) {
  MakeTable();
  SceneObject* empty = MakeRect(view_, "Empty")->GetSceneObject();
  empty->SetActive(false);
  table_->emptyItem = empty;
  Run("tbl.data = {}");
  Settle();
  TakeLog();
  Run("tbl:Refresh(-1, -1)");
  Settle();
  EXPECT_EQ(table_->recordCount(), 0);
  EXPECT_EQ(content_->GetSizeDelta(), Vector2(0, 50));
  EXPECT_TRUE(empty->ActiveSelf());
  // Without rows the five items still get their pre-render call, with a nil entry, so a script can
  // blank them; no render call follows.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"pre 1 nil", "pre 2 nil", "pre 3 nil", "pre 4 nil", "pre 5 nil"}));
  // No frame runs before the check: the refresh itself hides the empty item again.
  Run("tbl.data = rows(2) tbl:Refresh(-1, -1)");
  EXPECT_FALSE(empty->ActiveSelf());
}

TEST_F(ScrollTableTest, WithoutPreRenderItemsAreMovedOutOfSight) {
  MakeTable();
  // With the callback gone the table does the hiding itself. Three rows leave two of the five
  // items without data, though ItemOf still finds them under rows 3 and 4.
  Run("tbl.onPreRender = nil tbl.data = rows(3)");
  Frame();  // started: the template goes out of sight, the window is filled
  EXPECT_FLOAT_EQ(table_->tileItem->GetTransform()->GetLocalPosition().x, ScrollRectTable::kOutOfSightX);
  Settle();
  // Rows 4 and 5 do not exist: their items stay out of sight.
  EXPECT_FLOAT_EQ(table_->Items()[static_cast<std::size_t>(ItemOf(3))]->GetTransform()->GetLocalPosition().x,
                  ScrollRectTable::kOutOfSightX);
  EXPECT_FLOAT_EQ(table_->Items()[static_cast<std::size_t>(ItemOf(2))]->GetTransform()->GetLocalPosition().x, 250.0f);
}

// Inserts and removals through the snippets: returns, the script table, and the stale item.
TEST_F(ScrollTableTest, InsertAndRemoveThroughTheSnippets) {
  MakeTable();
  Run("tbl.data = rows(5)");
  Settle();
  struct Call {
    const char* code;
    const char* result;
    const char* names;  // the table's names after the call
  };
  // The calls build on one another, so their order matters. Results are positions from 0, or -1
  // when nothing was removed. An insert index past the end or below zero appends: 99 into five
  // rows gives 5, and -3 into seven gives 7.
  const std::vector<Call> calls{
      {"tbl:InsertData({name = 'new'}, 99)", "5", "r1 r2 r3 r4 r5 new"},
      {"tbl:InsertData({name = 'head'}, 0)", "0", "head r1 r2 r3 r4 r5 new"},
      {"tbl:InsertData({name = 'neg'}, -3)", "7", "head r1 r2 r3 r4 r5 new neg"},
      {"tbl:RemoveDataAt(tbl.recordCount)", "-1", "head r1 r2 r3 r4 r5 new neg"},
      {"tbl:RemoveDataAt(-1)", "-1", "head r1 r2 r3 r4 r5 new neg"},
      {"tbl:RemoveDataAt(0)", "0", "r1 r2 r3 r4 r5 new neg"},
      {"tbl:RemoveDataAt(6)", "6", "r1 r2 r3 r4 r5 new"},
  };
  Run("function names() local s = {} for k, e in ipairs(tbl.data) do s[k] = e.name end return table.concat(s, ' ') end");
  for (const Call& call : calls) {
    SCOPED_TRACE(call.code);
    EXPECT_EQ(Eval(call.code), call.result);
    EXPECT_EQ(Eval("names()"), call.names);
    EXPECT_EQ(Eval("tbl.recordCount"), Eval("#tbl.data"));
  }
  // The script assigned neither handler, so their presence shows that the table filled them in
  // from its built-in snippets.
  EXPECT_EQ(Eval("tbl.onDataInsert ~= nil and tbl.onDataRemove ~= nil"), "true");

  // The item of row 4 goes stale when the table shrinks to 2 rows without a refresh.
  Run("tbl:RemoveDataAt(0) tbl:RemoveDataAt(0) tbl:RemoveDataAt(0) tbl:RemoveDataAt(0)");
  // No frame has run since the removals, so the items keep their old rows: row 4 is now past the
  // two remaining entries, row 1 is still valid.
  SetGlobal<ScrollRectItem*>("stale", table_->Items()[static_cast<std::size_t>(ItemOf(4))].Get());
  SetGlobal<ScrollRectItem*>("live", table_->Items()[static_cast<std::size_t>(ItemOf(1))].Get());
  // The handler has to take the entry out itself. It receives the index counted from 1, so
  // removing row 1 passes 2 and leaves r5.
  Run("removed = {} tbl.onDataRemove = function(data, index, t) removed[#removed + 1] = index; table.remove(data, index) end");
  EXPECT_EQ(Eval("tbl:RemoveChild(stale)"), "-1");
  EXPECT_EQ(Eval("#removed .. ' ' .. names()"), "0 r5 new");
  EXPECT_EQ(Eval("tbl:RemoveChild(live)"), "1");
  EXPECT_EQ(Eval("removed[1] .. ' ' .. names()"), "2 r5");
}

TEST_F(ScrollTableTest, InsertIntoATableWithoutDataMakesOne) {
  MakeTable();
  Settle();
  EXPECT_EQ(Eval("tbl:InsertData({name = 'only'}, 0)"), "0");
  EXPECT_EQ(Eval("tbl.recordCount .. ' ' .. tbl.data[1].name"), "1 only");
}

TEST_F(ScrollTableTest, SnippetsAreTheBuiltInTexts) {
  // The sizes pin the exact text, line breaks and indentation included; the Lua length operator
  // counts the same bytes.
  EXPECT_EQ(ScrollRectTable::DataInsertStr.size(), 169u);
  EXPECT_EQ(ScrollRectTable::DataRemoveStr.size(), 73u);
  EXPECT_NE(ScrollRectTable::DataInsertStr.find("\r\n      table.insert(script.data,index,data)\r\n  end"), std::string::npos);
  MakeTable();
  EXPECT_EQ(Eval("#Vantor.VuiExtend.ScrollRectTable.DataInsertStr .. ' ' .. #Vantor.VuiExtend.ScrollRectTable.DataRemoveStr"),
            "169 73");
}

TEST_F(ScrollTableTest, GetDataFromIndexAnswersTablesOnly) {
  MakeTable();
  // An index outside the data answers nil, but an entry of the wrong type raises an error. The
  // message counts from 1, so index 1 is reported as entry 2. ok and err are globals because later
  // Eval calls read them.
  Run("tbl.data = {{name = 'a'}, 'text'}");
  EXPECT_EQ(Eval("tbl:GetDataFromIndex(0).name"), "a");
  EXPECT_EQ(Eval("tbl:GetDataFromIndex(2)"), "nil");
  EXPECT_EQ(Eval("tbl:GetDataFromIndex(-1)"), "nil");
  Run("ok, err = pcall(function() return tbl:GetDataFromIndex(1) end)");
  EXPECT_EQ(Eval("ok"), "false");
  EXPECT_NE(Eval("err").find("entry 2 is a string, not a table"), std::string::npos) << Eval("err");
}

TEST_F(ScrollTableTest, MoveToTakesFourTenthsOfASecond) {
  MakeTable();
  Run("tbl.data = rows(50)");
  Settle();
  Run("tbl:MoveTo(10)");
  Frame();  // 0.25 s of 0.4
  EXPECT_GT(content_->GetAnchoredPosition().x, -1000.0f);
  // Three frames make 0.75 s, well past the end, and the content must rest exactly on the target
  // instead of overshooting.
  Frame(2);
  EXPECT_EQ(content_->GetAnchoredPosition(), Vector2(-1000, 0));  // where ScrollTo(10) puts it
  EXPECT_EQ(table_->currFirstIndex(), 10);
  Run("tbl:ScrollTo(3)");
  Settle();
  EXPECT_EQ(content_->GetAnchoredPosition(), Vector2(-300, 0));
  EXPECT_EQ(table_->currFirstIndex(), 3);
}

TEST_F(ScrollTableTest, TeardownDisposesItemsAndReleasesScripts) {
  MakeTable();
  // Counted after MakeTable, so the callbacks it assigned are included; releasing them may take
  // the final count below this one, hence the "at most" check at the end.
  const int before = lua_.Server().ReferenceCount();
  Run("disposed = {} tbl.onItemDispose = function(item, k) disposed[#disposed + 1] = k end tbl.data = rows(8)");
  Settle();
  // A copy of the references, so that they can still be tested after the table has given up its
  // items.
  std::vector<engine::Ref<ScrollRectItem>> items = table_->Items();
  ASSERT_EQ(items.size(), 5u);
  // This empties the item but does not remove it: it can still be asked for its length, and the
  // table disposes it as number 1 later.
  Vantor::TGUIUtils::Destroy_Object(items[0].Get());  // slot 15: the item's references go
  EXPECT_EQ(items[0]->Length(), 0);
  Run("tbl:Destroy()");
  EXPECT_EQ(Eval("table.concat(disposed, ' ')"), "1 2 3 4 5");
  for (const auto& item : items) EXPECT_FALSE(item);
  EXPECT_TRUE(table_->tileItem);  // the template stays
  EXPECT_EQ(Eval("tbl.onPreRender == nil and tbl.data == nil"), "true");
  // The list made by this test has to go before references are counted.
  Run("disposed = nil");
  EXPECT_LE(lua_.Server().ReferenceCount(), before);
}

}  // namespace
}  // namespace view_ui_test
