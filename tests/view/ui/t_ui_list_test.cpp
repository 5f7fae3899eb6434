// The template list in a scroll view, driven from Lua as screens do: rows laid end to end both ways,
// the visible range with one extra row each side, dead lines that fire once until re-armed, the end
// clamp, the scroll calls, the checks of the scroll view and of template indices, and the teardown.

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "foundation/scripting/tgui_utils.h"
#include "test_support/log_capture.h"
#include "view/ui/t_ui_list.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using Vantor::View::TUIList;
using Vantor::View::TUIListItem;

// A 300 x 300 scroll view whose pivot, like its content's anchors and pivot, is its top left corner
// (the start of the list), two templates (200 x 100 and 120 x 60) and the list beside the view.
// Scripts see `list`, `view`, `tplA`, `tplB`; `rendered` collects the data of each render.
class TUIListTest : public ViewUiTest {
 protected:
  void Build(bool horizontal) {
    view_ = MakeRect(canvas_, "View", {300, 300});
    view_->SetPivot({0, 1});
    view_->GetSceneObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.12f, 0.18f, 1));
    content_ = MakeRect(view_, "Content", {0, 0});
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({0, 1});
    content_->SetPivot({0, 1});
    content_->SetAnchoredPosition({0, 0});
    scroll_ = view_->GetSceneObject()->AddComponent<engine::ScrollView>();
    scroll_->SetViewport(view_);
    scroll_->SetContent(content_);
    scroll_->horizontal = horizontal;
    scroll_->vertical = !horizontal;
    scroll_->inertia = false;
    scroll_->movementType = engine::ScrollView::MovementType::Unrestricted;
    SetGlobal<TUIListItem*>("tplA", MakeTemplate("RowA", {200, 100}, engine::Color(0.3f, 0.6f, 0.9f, 1)));
    SetGlobal<TUIListItem*>("tplB", MakeTemplate("RowB", {120, 60}, engine::Color(0.9f, 0.5f, 0.2f, 1)));
    SetGlobal<engine::ScrollView*>("view", scroll_);
    list_ = MakeRect(canvas_, "List", {10, 10})->GetSceneObject()->AddComponent<TUIList>();
    SetGlobal<TUIList*>("list", list_);
    Run(R"(
      rendered = {}
      list.itemPrefabs = {tplA, tplB}
      list.parentScroller = view
      list.onItemRender = function(data, item) rendered[#rendered + 1] = tostring(data) end
      list:Init()
    )");
  }

  TUIListItem* MakeTemplate(const std::string& name, const Vector2& size, const engine::Color& color) {
    RectTransform* rect = MakeRect(content_, name, size);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    auto* face = rect->GetSceneObject()->AddComponent<engine::Image>();
    face->SetColor(color);
    auto* item = rect->GetSceneObject()->AddComponent<TUIListItem>();
    item->names = {"face"};
    item->monos = {engine::Ref<engine::Object>(face)};
    return item;
  }

  // The data of the rows rendered since the last call, joined by spaces.
  std::string TakeRendered() {
    const std::string joined = Eval("table.concat(rendered, ' ')");
    Run("rendered = {}");
    return joined;
  }

  int ActiveItems() const {
    int active = 0;
    for (const auto& pool : list_->Pools())
      for (const auto& item : pool) active += item && item->GetSceneObject()->ActiveSelf() ? 1 : 0;
    return active;
  }

  void SetOffset(float offset) {
    const bool horizontal = scroll_->horizontal;
    content_->SetLocalPosition({horizontal ? -offset : 0.0f, horizontal ? 0.0f : offset, 0.0f});
  }

  RectTransform* view_ = nullptr;
  RectTransform* content_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
  TUIList* list_ = nullptr;
};

TEST_F(TUIListTest, RowsLieEndToEndAlongEitherDirection) {
  for (bool horizontal : {false, true}) {
    Build(horizontal);
    Run("list:PushData('a', 100, 0) list:PushData('b', 150, 1) list:PushData('c', 0, 0)");
    ASSERT_EQ(list_->Datas().size(), 3u);
    const float along[] = {0.0f, 100.0f, 250.0f};
    for (std::size_t i = 0; i < 3; ++i) {
      const Vector2 p = list_->Datas()[i].position;
      EXPECT_FLOAT_EQ(horizontal ? p.x : p.y, along[i]) << horizontal << i;
      EXPECT_FLOAT_EQ(horizontal ? p.y : p.x, 0.0f);
    }
    // A size of 0 takes the template's length; a given one replaces the item's size along the list.
    EXPECT_FLOAT_EQ(list_->Datas()[2].gapSize, horizontal ? 200.0f : 100.0f);
    EXPECT_EQ(list_->Datas()[1].size, horizontal ? Vector2(150, 60) : Vector2(120, 150));
    const Vector2 size = content_->GetRect().size();
    EXPECT_EQ(size, horizontal ? Vector2(450, 0) : Vector2(0, 350));
    World().DestroyImmediate(view_->GetSceneObject());
    World().DestroyImmediate(list_->GetSceneObject());
  }
}

TEST_F(TUIListTest, TheVisibleRangeTakesOneRowMoreOnEachSide) {
  Build(false);
  Run("for k = 1, 10 do list:PushData(k, 100, k % 2) end");
  struct Case {
    float offset;
    int from, to;
    const char* rendered;
  };
  const Case cases[] = {
      {0.0f, 0, 5, "1 2 3 4 5"},       // rows 0..3 in view, one more below
      {250.0f, 2, 7, "3 4 5 6 7"},     // row 3 is the first to start beyond 250
      {250.5f, 2, 7, ""},              // the same range: nothing is rendered again
      {850.0f, 8, 10, "9 10"},         // the last row: nothing beyond it
      {-120.0f, 0, 3, "1 2 3"},        // pulled before the start
  };
  for (const Case& c : cases) {
    SetOffset(c.offset);
    Frame();
    EXPECT_EQ(Eval("list.prevStartIndex .. ' ' .. list.prevEndIndex"), std::to_string(c.from) + " " + std::to_string(c.to))
        << c.offset;
    EXPECT_EQ(TakeRendered(), c.rendered) << c.offset;
    EXPECT_EQ(ActiveItems(), c.to - c.from) << c.offset;
  }
  // Items are pooled per template: never more copies than the widest range needed of each.
  EXPECT_LE(list_->Pools()[0].size() + list_->Pools()[1].size(), 6u);
  // Items sit at (x, -y) of their row with the row's size.
  SetOffset(0.0f);
  Frame();
  TakeRendered();
  for (const auto& pool : list_->Pools()) {
    for (const auto& item : pool) {
      if (item->GetSceneObject()->ActiveSelf()) {
        EXPECT_EQ(item->GetTransform()->GetLocalPosition().x, 0.0f);
      }
    }
  }
  // A size change forces the next render; Clear and a frame put every item away.
  Run("list:UpdateItemSize(0, 40)");
  Frame();
  EXPECT_EQ(TakeRendered(), "1 2 3 4 5");
  EXPECT_FLOAT_EQ(list_->Datas()[1].position.y, 40.0f);
  Run("list:Clear()");
  Frame();
  EXPECT_EQ(ActiveItems(), 0);
  EXPECT_EQ(content_->GetRect().size(), Vector2(0, 0));
}

TEST_F(TUIListTest, DeadLinesFireOnceUntilTheScriptReArms) {
  Build(false);
  Run(R"(
    calls = {}
    list.topLoading = RectTransform.CreateObject("TopLoading", nil)
    list.bottomLoading = RectTransform.CreateObject("BottomLoading", nil)
    list.onDragDeadLineTop = function() calls[#calls + 1] = "top" end
    list.onDragDeadLineBottom = function() calls[#calls + 1] = "bottom" end
    for k = 1, 5 do list:PushData(k, 100, 0) end
  )");
  // t = 0.2 x 300 = 60; the content is 500 long, so the end lies at 200.
  const auto shown = [&] {
    return Eval("tostring(list.topLoading.activeSelf) .. ' ' .. tostring(list.bottomLoading.activeSelf)");
  };
  SetOffset(-50.0f);
  Frame();
  EXPECT_EQ(shown(), "false false");
  EXPECT_EQ(Eval("#calls"), "0");
  SetOffset(-61.0f);
  Frame(3);
  EXPECT_EQ(shown(), "true false");
  EXPECT_EQ(Eval("table.concat(calls, ' ')"), "top");
  EXPECT_FALSE(scroll_->IsEnabled());
  Run("list:HandleDragEndLine()");
  EXPECT_TRUE(scroll_->IsEnabled());
  EXPECT_FALSE(list_->isHandleDragEndLine);  // armed once the content is back at the start
  Frame(2);  // the 0.2 s tween back to the start
  EXPECT_EQ(content_->GetLocalPosition(), Vector3(0, 0, 0));
  EXPECT_TRUE(list_->isHandleDragEndLine);
  EXPECT_EQ(Eval("table.concat(calls, ' ')"), "top");
  SetOffset(261.0f);
  Frame(2);
  EXPECT_EQ(shown(), "false true");
  EXPECT_EQ(Eval("table.concat(calls, ' ')"), "top bottom");
}

TEST_F(TUIListTest, OnlyTheEndIsClampedAndScrollsTweenThere) {
  Build(false);
  Run("list:PushData('a', 100, 0) list:PushData('b', 150, 0) list:PushData('c', 100, 0)");
  // Past the end (content 350, view 300): clamped to 50 by the next change; before the start: kept.
  SetOffset(200.0f);
  Run("list:RemoveDataAt(7) list:UpdateItemSize(9, 10) list:ScrollTo(-1) list:PushData('d', 0, 5)");
  EXPECT_EQ(content_->GetLocalPosition().y, 200.0f);  // out-of-range calls change nothing
  Run("list:InsertData('z', 50, 0, 1)");
  EXPECT_EQ(content_->GetLocalPosition().y, 100.0f);  // 400 - 300
  Run("list:RemoveDataAt(0)");
  EXPECT_EQ(content_->GetLocalPosition().y, 50.0f);
  SetOffset(-80.0f);
  Run("list:RemoveDataAt(2) list:PushData('c', 100, 0)");
  EXPECT_EQ(content_->GetLocalPosition().y, -80.0f);
  // ScrollTo(2) puts the end of row 2 (350) at the start, clamped to the end (50), over 0.2 s.
  Run("list:ScrollTo(2)");
  EXPECT_EQ(content_->GetLocalPosition().y, -80.0f);
  Frame();
  EXPECT_EQ(content_->GetLocalPosition().y, 50.0f);
  Run("list:ScrollToTop()");
  Frame();
  EXPECT_EQ(content_->GetLocalPosition().y, 0.0f);
  Run("list:ScrollToBottom()");
  Frame();
  EXPECT_EQ(content_->GetLocalPosition().y, 50.0f);
  EXPECT_EQ(Eval("tostring(list:GetTempItem(1) == tplB) .. ' ' .. tostring(list:GetTempItem(2))"), "true nil");
}

TEST_F(TUIListTest, ScrollViewsAndTemplateIndicesAreChecked) {
  auto& log = log_;
  auto* bare = MakeRect(canvas_, "Bare", {10, 10})->GetSceneObject()->AddComponent<TUIList>();
  Frame(3);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Bare:parent scroller is null"), 1);
  EXPECT_FALSE(bare->isInit);
  Build(false);
  scroll_->horizontal = true;
  SetGlobal<TUIList*>("both", MakeRect(canvas_, "Both", {10, 10})->GetSceneObject()->AddComponent<TUIList>());
  Run("both.parentScroller = view both:Init()");
  EXPECT_TRUE(log.Contains("Both:TUIList Only support vertical or horizontal! please close one"));
  Run("both:PushData('x', 0, 0)");  // no templates
  EXPECT_TRUE(log.Contains("Both: TUIList.PushData has no template 0 (0 set)"));
  Run("list:PushData('x', 0, -1) list:InsertData('y', 0, 0, 2)");
  EXPECT_TRUE(list_->Datas().empty());
}

TEST_F(TUIListTest, TheTeardownDestroysPooledCopiesAndDropsTheDelegates) {
  Build(false);
  const int before = lua_.Server().ReferenceCount();
  Run("list.onDragDeadLineTop = function() end for k = 1, 4 do list:PushData({k = k}, 100, 0) end");
  Frame();
  ASSERT_EQ(ActiveItems(), 4);
  engine::Ref<TUIListItem> copy = list_->Pools()[0][0];
  Vantor::TGUIUtils::Destroy_Object(list_);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(list_->Datas().empty());
  EXPECT_FALSE(list_->onItemRender);
  // The row data, the render callback and the dead-line delegate are all let go.
  EXPECT_EQ(lua_.Server().ReferenceCount(), before - 1);
  Run("list:Destroy()");  // a second teardown changes nothing
  EXPECT_EQ(lua_.Server().ReferenceCount(), before - 1);
}

TEST_F(TUIListTest, APictureOfATwoTemplateList) {
  Build(false);
  Run(R"(
    list.onItemRender = function(data, item) item:Get("face").color = Color(0.2 + data * 0.07, 0.5, 0.8, 1) end
    for k = 1, 8 do list:PushData(k, k % 2 == 0 and 60 or 100, k % 2) end
  )");
  SetOffset(40.0f);
  Frame(2);
  SavePicture("template_list.png");
}


TEST_F(TUIListTest, TestModeFillsTenRowsAndScrollsToTheEnd) {
  Build(false);
  RectTransform* rect = MakeRect(canvas_, "Trial", {10, 10});
  rect->GetSceneObject()->SetActive(false);
  SetGlobal<TUIList*>("trial", rect->GetSceneObject()->AddComponent<TUIList>());
  Run("trial.TEST = true trial.itemPrefabs = {tplA, tplB} trial.parentScroller = view");
  auto* trial = rect->GetSceneObject()->GetComponent<TUIList>();
  rect->GetSceneObject()->SetActive(true);
  Frame(3);
  ASSERT_EQ(trial->Datas().size(), 10u);
  for (const auto& row : trial->Datas()) {
    EXPECT_FLOAT_EQ(row.gapSize, 200.0f);
    EXPECT_TRUE(row.prefabIndex == 0 || row.prefabIndex == 1) << row.prefabIndex;
  }
  // 10 x 200 long in a 300 view: the end of the content at the end of the view.
  EXPECT_EQ(content_->GetLocalPosition().y, 1700.0f);
}

}  // namespace
}  // namespace view_ui_test
