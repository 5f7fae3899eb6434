// A script builds a chat-like sorted list and drives it as screens do: rows fed at both ends, taps on
// selectable items, injected drags through the scroller (with a drag-end reporter beside it), the
// pull-to-load indicator, the scroll calls, and a picture of the list.

#include <gtest/gtest.h>

#include <string>

#include "t_list_fixture.h"
#include "view/ui/t_scroll_event.h"

namespace view_ui_test {
namespace {

using Vantor::View::TListItemClickable;
using Vantor::View::TScrollEvent;

class TListScriptTest : public TListTest {
 protected:
  void SetUp() override {
    TListTest::SetUp();
    MakeList<TList, TListItemSelectable>();
    SetGlobal<TScrollEvent*>("reporter", list_->GetSceneObject()->AddComponent<TScrollEvent>());
    // The list is 300 x 200 at the canvas centre: screen x 517..817, y 275..475.
    Run(R"(
      list.gap = 10
      list.sortClock = true
      list.onRenderFunc = function(item, id)
        item:Get("face").color = Color(0.2 + (id % 5) * 0.15, 0.4, 0.9 - (id % 3) * 0.2, 1)
      end
      list.onSelectFunc = function(id) note("sel" .. id) end
      list.onDeSelectFunc = function(id) note("desel" .. id) end
      reporter.onEndDrag = function(delta) note(string.format("end %.0f", delta.y)) end
      list:Init()
      for id = 1, 20 do list:AddData(id, id * 10, 40) end
      list:InitDone()
    )");
    TakeLog();
  }
};

TEST_F(TListScriptTest, TapsSelectRowsAndDragsScrollThroughTheScroller) {
  EXPECT_EQ(Eval("tostring(list.isSelectable) .. ' ' .. list:GetIdx(0) .. ' ' .. list:GetIndex(20)"), "true 1 19");
  // Row 2 (id 2) spans 55..95 below the top: screen y 420..380.
  Run("Input.Tap(Vector2(667, 400))");
  RunInput();
  EXPECT_EQ(TakeLog(), "desel1 sel2");
  // The same from a script: a click event handed to the item of row 3, then the flags it reads.
  Run(R"(
    local row3 = nil
    list.onRenderFunc = function(item, id) if id == 3 then row3 = item end end
    list:UpdateSize(3, 40)
    row3:OnPointerClick(PointerEventData(nil))
    picked = tostring(row3.isSelected) .. " " .. tostring(list.itemPrefab ~= nil)
  )");
  EXPECT_EQ(TakeLog(), "desel2 sel3");
  EXPECT_EQ(Eval("picked"), "true true");
  EXPECT_EQ(Eval("list:ItemIsActive(2)"), "true");
  // Dragged up by 120 pixels: the content follows (no band inside the bounds), then flings on.
  Run("Input.Drag(Vector2(667, 300), Vector2(667, 420), 6)");
  RunInput();
  const std::string log = TakeLog();
  EXPECT_EQ(log.rfind("end ", 0), 0u) << log;
  Frame(3);
  EXPECT_LT(std::stof(Eval("list.currentPos")), -50.0f);
  EXPECT_EQ(Eval("list.maskSize"), "200");
  // The scroll calls, as screens make them.
  Run("list:ScrollToBottom(false, 0)");
  EXPECT_EQ(Eval("list.currentPos"), std::to_string(static_cast<int>(-list_->addMaskSize)));
  EXPECT_EQ(Eval("tostring(list:ItemIsActive(1)) .. ' ' .. tostring(list:ItemIsActive(20))"), "false true");
  Run("list:ScrollToTop(false, 0)");
  EXPECT_EQ(Eval("list.currentPos"), "-5");
  Run("list:ScrollToIndex(3, 0.5)");
  Frame(2);
  EXPECT_EQ(Eval("list.currentPos"), "-155");
  Run("list:ScrollToPos(0, 0)");
  // A row grows, one moves to the front, one is re-rendered and one leaves.
  Run(R"(
    renders = {}
    list.onRenderFunc = function(item, id) renders[#renders + 1] = id end
    list:UpdateSize(3, 80)
    list:UpdateScore(4, 1)
    list:UpdateData(1)
    list:RemoveData(5)
  )");
  EXPECT_EQ(Eval("list:GetIdx(0) .. ' ' .. list:GetIndex(3) .. ' ' .. list:GetIndex(6)"), "4 3 4");
  EXPECT_EQ(Eval("renders[1]"), "3");
  EXPECT_EQ(Eval("renders[#renders]"), "1");
  Run("list:Clear()");
  EXPECT_EQ(Eval("list:GetIdx(0) .. ' ' .. list.currentPos"), "-1 0");
}

TEST_F(TListScriptTest, APullPastTheTopLoadsUntilTheScriptFinishes) {
  Run(R"(
    local indicator = RectTransform.CreateObject("Loading", nil)
    list.topLoading = indicator
    list.dealDragTopHandler = function() note("load") end
    loadingShown = function() return tostring(list.topLoading.activeSelf) end
    local ev = PointerEventData(nil)
    ev.delta = Vector2(0, -10)
    list:OnBeginDrag(ev)
    for k = 1, 6 do list:OnDrag(ev) end
  )");
  // Six pulls of 10 against the band (40 long): past half of it the indicator shows.
  EXPECT_GT(std::stof(Eval("list.currentPos")), 20.0f);
  EXPECT_EQ(Eval("loadingShown()"), "true");
  Run("local ev = PointerEventData(nil) ev.delta = Vector2(0, 0) list:OnEndDrag(ev)");
  EXPECT_EQ(TakeLog(), "load");
  EXPECT_EQ(Eval("loadingShown()"), "false");
  // Frozen: drags and scroll calls are ignored until the script finishes loading.
  const std::string held = Eval("list.currentPos");
  Run("local ev = PointerEventData(nil) ev.delta = Vector2(0, 30) list:OnDrag(ev) list:ScrollToPos(0, 0)");
  EXPECT_EQ(Eval("list.currentPos"), held);
  Run("list:FinishDragTop() list:SetContentSize(list.maskSize + 400)");
  Frame(3);
  EXPECT_EQ(Eval("list.currentPos"), "0");
  EXPECT_EQ(Eval("math.floor(list.curveEdage:Evaluate(0.5) * 1000 + 0.5)"), "875");
}

TEST_F(TListScriptTest, ClickableItemsReportTheirRowAndArcListsTakeALength) {
  Run("clicks = {}");
  auto* clickable = MakeList<TList, TListItemClickable>();
  SetGlobal<TList*>("list", clickable);
  Run(R"(
    list.onClickFunc = function(item, id) clicks[#clicks + 1] = id .. "/" .. item.id end
    list.isAutoScrollBottom = false
    list.isAutoScrollTop = false
    list:Init()
    list:AddData(7, 1, 50)
    list:AddData(8, 2, 50)
    list:InitDone()
  )");
  EXPECT_EQ(Eval("tostring(list.isSelectable)"), "false");
  Run("Input.Tap(Vector2(667, 400))");  // row 2 (id 8) spans 72.5..122.5 below the top
  RunInput();
  auto* first = dynamic_cast<TListItemClickable*>(clickable->Datas()[0]->item.Get());
  ASSERT_NE(first, nullptr);
  SetGlobal<TListItemClickable*>("first", first);
  Run("first:ClickHandler() local other = first first:Init(nil) first:ClickHandler() other.id = 3");
  EXPECT_EQ(Eval("table.concat(clicks, ' ')"), "8/8 7/7");
  EXPECT_EQ(first->id, 3);
  auto* circle = MakeList<TCircleList>();
  SetGlobal<TCircleList*>("circle", circle);
  Run("circle.length = 0.5 circle:Init() circle:AddData(1, 1, 50) circle:InitDone()");
  EXPECT_FLOAT_EQ(circle->length, 0.5f);
  EXPECT_GT(circle->Datas()[0]->rt->GetAnchoredPosition().x, 0.0f);
}

TEST_F(TListScriptTest, TheDragReporterLetsGoOfItsFunction) {
  const int before = lua_.Server().ReferenceCount();
  Run("reporter.onEndDrag = function(d) note('again') end");
  EXPECT_EQ(lua_.Server().ReferenceCount(), before);  // the old function's reference went with it
  Run("local ev = PointerEventData(nil) reporter:OnEndDrag(ev) reporter:OnDestory() reporter:OnEndDrag(ev)");
  EXPECT_EQ(TakeLog(), "again");
  EXPECT_EQ(lua_.Server().ReferenceCount(), before - 1);
  Run("reporter.onEndDrag = function(d) end reporter:Destroy() list:Destroy()");
  // The list lets go of its three delegates.
  EXPECT_EQ(lua_.Server().ReferenceCount(), before - 4);
}

TEST_F(TListScriptTest, APictureOfTheList) {
  Run("list:ScrollToIndex(2, 0) list:ChildSelect(4)");
  Frame();
  SavePicture("sorted_list.png");
}

}  // namespace
}  // namespace view_ui_test
