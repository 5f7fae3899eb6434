// The accordion driven from Lua as screens do: tiles bound to groups, titles clicked by injected taps,
// details filled and trimmed, one-open mode, the exact warnings of missing parts, and entries that
// are not tables.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "view/ui/tile_scroll_table.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using Vantor::View::TiledGridLayOut;
using Vantor::View::TileScrollItem;
using Vantor::View::TileScrollTable;
using Vantor::VuiExtend::ScrollRectItem;

// A 300-wide table at the canvas centre; an inactive tile template (a 300 x 40 title bar with an
// image, so taps reach its button, and a detail area below it) and an inactive 280 x 30 detail
// template. Scripts see `acc`, `tilePrefab`, `detailPrefab`; `log` collects callback lines.
class AccordionTest : public ViewUiTest {
 protected:
  void SetUp() override {
    ViewUiTest::SetUp();
    table_ = MakeRect(canvas_, "Accordion", {300, 400})->GetSceneObject()->AddComponent<TileScrollTable>();
    SetGlobal<TileScrollTable*>("acc", table_);
    SetGlobal<TileScrollItem*>("tilePrefab", MakeTile());
    SetGlobal<ScrollRectItem*>("detailPrefab", MakeDetail());
    Run(R"(
      log = {}
      function note(s) log[#log + 1] = s end
      acc.tilePrefab = tilePrefab
      acc.detailPrefab = detailPrefab
      acc.titleInit = function(i, tile) note("init" .. i) tile.data = i end
      acc.updateItem = function(item, value) note("fill " .. tostring(value)) item.data = value end
      acc.titleState = function(tile) note("state" .. tile.data .. (tile.isActive and "+" or "-")) end
    )");
  }

  TileScrollItem* MakeTile() {
    RectTransform* rect = MakeRect(canvas_, "Tile", {300, 40});
    auto* tile = rect->GetSceneObject()->AddComponent<TileScrollItem>();
    RectTransform* title = MakeRect(rect, "Title", {300, 40});
    title->GetSceneObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.25f, 0.3f, 0.45f, 1));
    tile->titleInfo = engine::Ref<RectTransform>(title);
    tile->content = engine::Ref<RectTransform>(MakeRect(rect, "Content", {300, 10}));
    rect->GetSceneObject()->SetActive(false);
    return tile;
  }

  ScrollRectItem* MakeDetail() {
    RectTransform* rect = MakeRect(canvas_, "Detail", {280, 30});
    auto* face = rect->GetSceneObject()->AddComponent<engine::Image>();
    face->SetColor(engine::Color(0.8f, 0.6f, 0.3f, 1));
    face->SetRaycastTarget(false);  // taps go to the titles beneath
    auto* item = rect->GetSceneObject()->AddComponent<ScrollRectItem>();
    item->names = {"face"};
    item->monos = {engine::Ref<engine::Object>(face)};
    rect->GetSceneObject()->SetActive(false);
    return item;
  }

  std::string TakeLog() {
    const std::string joined = Eval("table.concat(log, ' ')");
    Run("log = {}");
    return joined;
  }

  TileScrollItem* Tile(std::size_t k) const { return table_->tsItemList.at(k).Get(); }

  // Taps the title of tile k, wherever the layout has put it.
  void TapTitle(std::size_t k) {
    const RectTransform* title = Tile(k)->titleInfo.Get();
    const Vector3 centre = title->GetTransform()->GetPosition();
    engine::Input::Tap({centre.x, centre.y}, 0);
    RunInput();
  }

  TileScrollTable* table_ = nullptr;
};

TEST_F(AccordionTest, GroupsBecomeTilesThatExpandIntoDetails) {
  Run("acc.data = {{'a1', 'a2'}, {}, {'c1', 'c2', 'c3', 'c4', 'c5'}}");
  EXPECT_EQ(TakeLog(), "init1 init2 init3");
  ASSERT_EQ(table_->tsItemList.size(), 3u);
  EXPECT_EQ(Tile(2)->dataCount, 5);
  EXPECT_EQ(Tile(2)->index, 3);
  EXPECT_FALSE(Tile(2)->content->GetSceneObject()->ActiveSelf());
  Frame();  // starts: the layout checks and the title buttons
  TapTitle(2);
  EXPECT_EQ(TakeLog(), "state3+ fill c1 fill c2 fill c3 fill c4 fill c5");
  ASSERT_EQ(Tile(2)->itemList.size(), 5u);
  EXPECT_TRUE(Tile(2)->content->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(Tile(2)->itemList[4]->GetTransform()->GetParent(), Tile(2)->content.Get());
  // Collapsing keeps the details and hides them.
  TapTitle(2);
  EXPECT_EQ(TakeLog(), "state3-");
  EXPECT_FALSE(Tile(2)->content->GetSceneObject()->ActiveSelf());
  // One group: tiles 2 and 3 are put away; tile 1 is bound again.
  Run("acc.data = {{'x'}}");
  EXPECT_EQ(TakeLog(), "init1");
  EXPECT_TRUE(Tile(0)->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(Tile(1)->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(Tile(2)->GetSceneObject()->ActiveSelf());
  // Reset empties a tile's details (destroyed at the frame's end) and the table's list.
  Run("acc.data = {{'x'}, {}, {'c1', 'c2'}}");
  Tile(2)->SetItemActive(true);
  Run("acc.data = {{'x'}, {}, {'c1'}}");
  EXPECT_EQ(Tile(2)->itemList.size(), 1u);
  engine::Ref<ScrollRectItem> detail = Tile(2)->itemList[0];
  Run("acc:Reset()");
  Frame();
  EXPECT_FALSE(detail);
  EXPECT_TRUE(table_->tsItemList.empty());
}

TEST_F(AccordionTest, WithOneOpenAClickClosesTheOthersAndReportsEveryTile) {
  Run("acc.canMutliOn = false acc.data = {{'a'}, {'b'}, {'c'}}");
  Frame();
  TapTitle(0);
  EXPECT_EQ(TakeLog(), "init1 init2 init3 state1+ state2- state3- fill a");
  TapTitle(1);
  EXPECT_EQ(TakeLog(), "state1- state2+ state3- fill b");
  EXPECT_FALSE(Tile(0)->isActive);
  EXPECT_TRUE(Tile(1)->isActive);
  // Script calls: TitleClick and RefreshItem as screens make them.
  SetGlobal<TileScrollItem*>("t3", Tile(2));
  Run("t3:SetItemActive(true) acc:TitleClick(t3) acc:RefreshItem(t3, nil, 3, 1)");
  EXPECT_EQ(TakeLog(), "state1- state2- state3+ fill c");
  EXPECT_EQ(Eval("tostring(t3.tileSt == acc) .. ' ' .. t3.dataCount .. ' ' .. tostring(t3.isActive)"), "true 1 true");
}

TEST_F(AccordionTest, MissingPartsGiveTheirWarnings) {
  Run("acc.data = {{1}, {2}}");
  Tile(0)->titleInfo = {};
  Tile(1)->content = {};
  Frame();
  EXPECT_TRUE(log_.Contains("Accordion没有设置自动排列和高度自动计算的组件,已自动添加TiledGridLayOut"));
  EXPECT_TRUE(log_.Contains("，并将边距和间距设置为5，如果要自己控制距离，则自己添加TiledGridLayOut组件！"));
  EXPECT_TRUE(log_.Contains("你需要为TileScrollItemTile(Clone)的顶部按钮指定一个RectTransform"));
  EXPECT_TRUE(log_.Contains("你需要为TileScrollItemTile(Clone)的展开信息界面指定一个RectTransform"));
  // The layout added to the table (and to each tile) has margins and spacing of 5; tgo is the last.
  auto* layout = table_->GetSceneObject()->GetComponent<TiledGridLayOut>();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->offset, Vector2(5, 5));
  EXPECT_EQ(layout->padding.top, 5);
  EXPECT_EQ(table_->tgo.Get(), Tile(1)->GetSceneObject()->GetComponent<TiledGridLayOut>());
  Run("acc:RepositionNow()");
  // No detail template: a warning and nothing filled.
  Run("acc.detailPrefab = nil acc:RefreshItem(acc.tilePrefab, nil, 1, 1)");
  EXPECT_TRUE(log_.Contains("没有设置展开后详细信息的预制体，数据不刷新"));
}

TEST_F(AccordionTest, GroupsThatAreNotTablesAreSkippedAndFailWhenRefreshed) {
  Run("acc.data = {{'a'}, 'oops', {'c'}}");
  EXPECT_EQ(TakeLog(), "init1 init3");
  ASSERT_EQ(table_->tsItemList.size(), 2u);
  EXPECT_EQ(Tile(1)->index, 3);
  SetGlobal<TileScrollItem*>("t", Tile(1));
  Run("ok, err = pcall(function() acc:RefreshItem(t, nil, 2, 1) end)");
  EXPECT_EQ(Eval("ok"), "false");
  EXPECT_NE(Eval("err").find("TileScrollTable.RefreshItem: entry 2 is a string, not a table"), std::string::npos)
      << Eval("err");
}

TEST_F(AccordionTest, APictureOfAnOpenAccordion) {
  Run("acc.data = {{'a1', 'a2'}, {'b1'}, {'c1', 'c2', 'c3'}}");
  Frame();
  TapTitle(0);
  Frame(2);
  SavePicture("accordion.png");
}


TEST_F(AccordionTest, ScriptsDriveTilesDirectlyAndTearThemDown) {
  Run("acc.data = {{'a', 'b'}}");
  SetGlobal<TileScrollItem*>("t", Tile(0));
  SetGlobal<ScrollRectItem*>("loose", MakeDetail());
  Run(R"(
    t.isDisableClick = true
    t.refers = {t.content.sceneObject}
    t.monos = {t.titleInfo}
    t:Init(acc, 1, 1)
    t:AddItem(loose)
    t:AddItem(loose)
  )");
  EXPECT_EQ(Eval("#t.refers .. ' ' .. #t.monos .. ' ' .. t.dataCount .. ' ' .. tostring(t.isDisableClick)"), "1 1 1 true");
  ASSERT_EQ(Tile(0)->itemList.size(), 1u);  // an item already held is not added twice
  EXPECT_EQ(Tile(0)->itemList[0]->GetTransform()->GetParent(), Tile(0)->content.Get());
  Run("t:SetItemActive(true) t:Init(acc, 1, 2)");  // expanded: the details are refreshed
  EXPECT_EQ(Tile(0)->itemList.size(), 2u);
  Run("t:Reset()");
  EXPECT_EQ(Eval("t.dataCount"), "0");
  EXPECT_TRUE(Tile(0)->itemList.empty());
  // The tile's own teardown: its references go, and it is not marked destroyed.
  Run("t.monos = {t.titleInfo} t.data = {1} t:Destroy()");
  EXPECT_EQ(Eval("#t.monos .. ' ' .. tostring(t.data) .. ' ' .. tostring(t.isDestroyed) .. ' ' .. tostring(t.tileSt)"),
            "0 nil false nil");
  // The table's teardown destroys its tiles at once and lets go of its callbacks.
  engine::Ref<TileScrollItem> tile(Tile(0));
  Run("acc:Destroy()");
  EXPECT_FALSE(tile);
  EXPECT_TRUE(table_->tsItemList.empty());
  EXPECT_FALSE(table_->updateItem);
  EXPECT_EQ(Eval("tostring(acc.data)"), "nil");
}

}  // namespace
}  // namespace view_ui_test
