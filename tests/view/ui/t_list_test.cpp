// The sorted list and its scroller: placement, ordering, selection, the rubber band, flings and
// snap-backs on the virtual clock, short content, arc rows, and the teardown.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "foundation/scripting/tgui_utils.h"
#include "t_list_fixture.h"

namespace view_ui_test {
namespace {

TEST_F(TListTest, RowsLieHalfAGapFromTheTopAndAGapApart) {
  MakeList();
  Fill({{1, 1, 100}, {2, 2, 50}, {3, 3, 80}});
  ASSERT_EQ(list_->Datas().size(), 3u);
  const float expected[] = {7.5f, 122.5f, 187.5f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(list_->Datas()[i]->pos, expected[i]) << i;
    EXPECT_EQ(list_->Datas()[i]->index, static_cast<int>(i));
  }
  EXPECT_FLOAT_EQ(list_->totalSize, 275.0f);
  EXPECT_FLOAT_EQ(list_->maskSize, kMask);
  EXPECT_FLOAT_EQ(list_->addMaskSize, 75.0f);
  // 0.2 x the measured height once the mask is known.
  EXPECT_FLOAT_EQ(list_->tweenSize, 40.0f);
  // Rows 1 and 2 overlap the 200-unit view, row 3 (from 187.5) too; each item sits at -shouldPos.
  EXPECT_EQ(Eval("tostring(list:ItemIsActive(1)) .. tostring(list:ItemIsActive(3))"), "truetrue");
  const RectTransform* second = list_->Datas()[1]->rt.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(second->GetAnchoredPosition().y, -122.5f);
  EXPECT_FLOAT_EQ(second->GetRect().height, 50.0f);
}

TEST_F(TListTest, OrderFollowsScoresWithTiesById) {
  struct Case {
    bool ascending;
    std::vector<std::vector<int>> added;  // after InitDone: id, score, size
    std::vector<int> order;
  };
  const Case cases[] = {
      {true, {{2, 5, 40}, {1, 5, 40}, {3, 3, 40}}, {3, 1, 2}},
      {false, {{2, 5, 40}, {1, 5, 40}, {3, 3, 40}, {4, 9, 40}}, {4, 1, 2, 3}},
      // A known id with a new score moves; its size argument is ignored.
      {true, {{1, 1, 40}, {2, 2, 40}, {3, 3, 40}, {1, 7, 99}}, {2, 3, 1}},
  };
  for (const Case& c : cases) {
    MakeList();
    Run(std::string("list.sortClock = ") + (c.ascending ? "true" : "false"));
    Fill({});
    for (const auto& r : c.added)
      Run("list:AddData(" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " + std::to_string(r[2]) + ")");
    EXPECT_EQ(Ids(), c.order);
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_EQ(Eval("list:GetIdx(" + std::to_string(i) + ")"), std::to_string(c.order[i]));
      EXPECT_EQ(Eval("list:GetIndex(" + std::to_string(c.order[i]) + ")"), std::to_string(i));
    }
    EXPECT_FLOAT_EQ(list_->Datas().back()->pos, 7.5f + 55.0f * static_cast<float>(c.order.size() - 1));
  }
  // Unknown ids: position 0 and id -1, as scripts get them.
  EXPECT_EQ(Eval("list:GetIndex(77) .. ' ' .. list:GetIdx(99) .. ' ' .. list:GetIdx(-1)"), "0 -1 -1");
}

TEST_F(TListTest, SelectionMovesToANeighbourWhenTheSelectedRowGoes) {
  MakeList<TList, TListItemSelectable>();
  Run(R"(
    list.onSelectFunc = function(id) note("sel" .. id) end
    list.onDeSelectFunc = function(id) note("desel" .. id) end
  )");
  Fill({{1, 1, 40}, {2, 2, 40}, {3, 3, 40}});
  EXPECT_TRUE(list_->isSelectable);
  EXPECT_EQ(list_->selectId, 1);
  EXPECT_EQ(TakeLog(), "sel1");
  Run("list:ChildSelect(3)");
  EXPECT_EQ(TakeLog(), "desel1 sel3");
  auto* item3 = dynamic_cast<TListItemSelectable*>(list_->Datas()[2]->item.Get());
  ASSERT_NE(item3, nullptr);
  EXPECT_TRUE(item3->isSelected);
  // The selected last row goes: the one before it takes the selection.
  Run("list:RemoveData(3)");
  EXPECT_EQ(TakeLog(), "sel2");
  EXPECT_EQ(list_->selectId, 2);
  // The selected first row goes: the row now in its place takes it.
  Run("list:ChildSelect(1) list:RemoveData(1)");
  EXPECT_EQ(TakeLog(), "desel2 sel1 sel2");
  // The only row goes: nothing is left to select, and the selection is kept as it was.
  Run("list:RemoveData(2)");
  EXPECT_EQ(TakeLog(), "");
  EXPECT_EQ(list_->selectId, 2);
  EXPECT_TRUE(list_->Datas().empty());
  // The content size stays when no row is left to place.
  EXPECT_FLOAT_EQ(list_->totalSize, 7.5f + 40.0f + 7.5f);
}

TEST_F(TListTest, TheRubberBandStopsAFullOvershootAndLetsItBackFreely) {
  MakeList();
  Fill({{1, 1, 100}, {2, 2, 100}, {3, 3, 100}});
  ASSERT_FLOAT_EQ(list_->tweenSize, 40.0f);
  // Pulled past the top by the whole band: pulling further moves nothing.
  list_->currentPos = 40.0f;
  list_->OnDrag(*Move(-5.0f));
  EXPECT_FLOAT_EQ(list_->currentPos, 40.0f);
  // Half the band: (1 - 0.5)^2 of the movement.
  list_->currentPos = 20.0f;
  list_->OnDrag(*Move(-8.0f));
  EXPECT_FLOAT_EQ(list_->currentPos, 22.0f);
  // Back toward the content: full speed (times dragSpeed).
  list_->dragSpeed = 2.0f;
  list_->OnDrag(*Move(5.0f));
  EXPECT_FLOAT_EQ(list_->currentPos, 12.0f);
  // Past the bottom (content 345, view 200: bottom at -145) the band works the other way.
  list_->currentPos = -185.0f;
  list_->OnDrag(*Move(3.0f));
  EXPECT_FLOAT_EQ(list_->currentPos, -185.0f);
}

TEST_F(TListTest, ReleasesFlingInsideTheBoundsAndSnapBackAlongTheCurve) {
  struct Case {
    const char* what;
    float from;
    float lastMove;
    float target;
  };
  // Content 3 x 300 + 3 x 15 = 945 in a 200 view: the bottom is at -745.
  const Case cases[] = {
      {"fling of 10 up", -100.0f, 10.0f, -400.0f},
      {"fling clamped to the bottom", -600.0f, 10.0f, -745.0f},
      {"fling clamped to the top", -50.0f, -10.0f, 0.0f},
      {"past the top", 30.0f, 0.0f, 0.0f},
      {"past the bottom", -760.0f, 5.0f, -745.0f},
  };
  for (const Case& c : cases) {
    MakeList();
    Fill({{1, 1, 300}, {2, 2, 300}, {3, 3, 300}});
    list_->currentPos = c.from;
    list_->OnEndDrag(*Move(c.lastMove));
    // The tween steps from the next frame: at 0.2 s the curve reads 0.875, at 0.4 s the end.
    Step(0.2);
    EXPECT_NEAR(list_->currentPos, c.from + (c.target - c.from) * 0.875f, 1e-3) << c.what;
    Step(0.2);
    EXPECT_NEAR(list_->currentPos, c.target, 1e-3) << c.what;
    EXPECT_FALSE(engine::Tween::IsTweening(list_->GetSceneObject())) << c.what;
  }
}

TEST_F(TListTest, ScrollToPosCancelsRunningTweensAndJumpsWithoutTime) {
  MakeList();
  Fill({{1, 1, 300}, {2, 2, 300}, {3, 3, 300}});
  list_->currentPos = 30.0f;
  list_->OnEndDrag(*Move(0.0f));  // a snap-back to 0 starts
  Run("list:ScrollToPos(-500, 0)");
  EXPECT_FLOAT_EQ(list_->currentPos, -500.0f);
  Step(0.2, 3);
  EXPECT_FLOAT_EQ(list_->currentPos, -500.0f);  // the snap-back was cancelled
  // Any positive time takes 0.4 s; targets are clamped to the bounds.
  Run("list:ScrollToPos(-9000, 5)");
  Step(0.2);
  EXPECT_NEAR(list_->currentPos, -500.0f + (-745.0f + 500.0f) * 0.875f, 1e-3);
  Step(0.2);
  EXPECT_FLOAT_EQ(list_->currentPos, -745.0f);
  // Rows follow the offset: the first row has left the view and given its item back.
  EXPECT_FALSE(list_->ItemIsActive(1));
  EXPECT_TRUE(list_->ItemIsActive(3));
}

TEST_F(TListTest, ContentShorterThanTheViewAlwaysReturnsToTheTop) {
  MakeList();
  Fill({{1, 1, 40}, {2, 2, 40}});
  EXPECT_LT(list_->addMaskSize, 0.0f);
  for (float from : {-30.0f, 25.0f}) {
    list_->currentPos = from;
    list_->OnEndDrag(*Move(10.0f));
    Step(0.2, 2);
    EXPECT_FLOAT_EQ(list_->currentPos, 0.0f) << from;
  }
  Run("list:ScrollToPos(-50, 0)");
  EXPECT_FLOAT_EQ(list_->currentPos, 0.0f);
  Run("list:ScrollToIndex(1, 0) list:ScrollToBottom(false, 0)");
  EXPECT_FLOAT_EQ(list_->currentPos, 0.0f);
}

TEST_F(TListTest, AZeroHeightMaskKeepsTheBandSoDragsStayFinite) {
  TList* list = MakeList();
  RectTransform::Of(list)->SetSizeDelta({300, 0});
  Fill({{1, 1, 40}});
  EXPECT_FLOAT_EQ(list->maskSize, 0.0f);
  EXPECT_FLOAT_EQ(list->tweenSize, 20.0f);
  list->currentPos = 20.0f;
  list->OnDrag(*Move(-4.0f));
  EXPECT_TRUE(std::isfinite(list->currentPos));
  // Once the rectangle has a height the next frame measures it.
  RectTransform::Of(list)->SetSizeDelta({300, 150});
  Frame();
  EXPECT_FLOAT_EQ(list->maskSize, 150.0f);
  EXPECT_FLOAT_EQ(list->tweenSize, 20.0f);  // the per-frame measure leaves the band alone
}

TEST_F(TListTest, OnlyRowsOverlappingTheViewHoldPooledItems) {
  MakeList();
  Run("rendered = {} list.onRenderFunc = function(item, id) rendered[#rendered + 1] = id .. '=' .. item.id end");
  std::vector<std::vector<int>> rows;
  for (int id = 1; id <= 100; ++id) rows.push_back({id, id, 35});
  Fill(rows);
  // Rows 50 apart from 7.5: the view (0..200) holds rows 1..4.
  EXPECT_EQ(Eval("table.concat(rendered, ' ')"), "1=1 2=2 3=3 4=4");
  // Row 51 at the top: rows 51..55 overlap (row 55's top lies on the view's lower edge).
  Run("rendered = {} list:ScrollToIndex(50, 0)");
  EXPECT_EQ(Eval("table.concat(rendered, ' ')"), "51=51 52=52 53=53 54=54 55=55");
  int active = 0;
  for (const auto& row : list_->Datas()) active += row->item ? 1 : 0;
  EXPECT_EQ(active, 5);
  // Items come back from the pool: no more copies than the view ever held at once.
  EXPECT_EQ(list_->PrefabPool()->all().size(), 5u);
  // Whatever the moves, exactly the rows overlapping the view hold items; a negative height (rows
  // then overlap, so the visible ones are no longer one run) included.
  const auto itemsMatchTheView = [&](const char* what) {
    for (const auto& row : list_->Datas())
      EXPECT_EQ(static_cast<bool>(row->item), row->JudgeShouldShow(row->ShouldPos())) << what << " row " << row->id;
  };
  for (const char* step : {"list:ScrollToIndex(3, 0)", "list:ScrollToIndex(97, 0)", "list:UpdateSize(40, -120)",
                           "list:ScrollToIndex(38, 0)", "list:RemoveData(40) list:ScrollToIndex(60, 0)"}) {
    Run(step);
    itemsMatchTheView(step);
  }
}

TEST_F(TListTest, ARowAddedAtTheTopKeepsTheViewAndFollowsWhenNearTheTop) {
  MakeList();
  Fill({{10, 10, 40}, {20, 20, 40}, {30, 30, 40}, {40, 40, 40}, {50, 50, 40}, {60, 60, 40}});
  list_->isAutoScrollBottom = false;
  Run("list:AddData(1, 1, 60)");
  EXPECT_FLOAT_EQ(list_->currentPos, -60.0f);
  EXPECT_EQ(Ids().front(), 1);
  // Its top at -52.5 is within two heights of the top: it scrolls to it (offset -7.5) in 0.4 s.
  Step(0.2, 2);
  EXPECT_FLOAT_EQ(list_->currentPos, -7.5f);
  // Far down the list a row at the top does not pull the view up.
  list_->ScrollToPos(-200.0f, 0.0f);
  Run("list:AddData(2, 0, 40)");
  Step(0.2, 2);
  EXPECT_FLOAT_EQ(list_->currentPos, -240.0f);
  // A row at the end while the last row shows: the list follows it to the bottom.
  list_->isAutoScrollBottom = true;
  list_->ScrollToPos(-1000.0f, 0.0f);
  Run("list:AddData(99, 99, 40)");
  Step(0.25, 3);
  EXPECT_FLOAT_EQ(list_->currentPos, -list_->addMaskSize);
}

TEST_F(TListTest, ArcRowsBendByTheirDistanceFromTheMiddle) {
  auto* circle = MakeList<TCircleList>();
  Run("list.length = 0.2");  // r = max(100, 0.2 x 300) = 100
  Fill({{1, 1, 50}, {2, 2, 50}, {3, 3, 50}, {4, 4, 50}});
  // Row 2 from 72.5 to 122.5: its centre is 2.5 below the middle.
  const auto x = [&](int i) { return circle->Datas()[static_cast<std::size_t>(i)]->rt->GetAnchoredPosition().x; };
  EXPECT_NEAR(x(1), 100.0f - std::sqrt(100.0f * 100.0f - 2.5f * 2.5f), 1e-3);
  EXPECT_NEAR(x(0), 100.0f - std::sqrt(100.0f * 100.0f - 67.5f * 67.5f), 1e-3);
  // A row beyond the radius from the middle sits at the arc's end, not at NaN.
  circle->currentPos = 120.0f;  // row 1's centre 152.5 + 100 - 100
  circle->UpdateCurrentPos();
  EXPECT_FLOAT_EQ(circle->Datas()[0]->rt->GetAnchoredPosition().y, -127.5f);
  EXPECT_NEAR(x(0), 100.0f - std::sqrt(100.0f * 100.0f - 52.5f * 52.5f), 1e-3);
  circle->currentPos = 190.0f;
  circle->UpdateCurrentPos();
  ASSERT_TRUE(circle->Datas()[0]->item);
  EXPECT_FLOAT_EQ(x(0), 100.0f);  // d 122.5 > r
}

TEST_F(TListTest, TheTeardownReleasesShownItemsAndEmptiesTheList) {
  MakeList<TList, TListItemSelectable>();
  Run("list.onRenderFunc = function(item, id) note('r' .. id) end");
  Fill({{1, 1, 40}, {2, 2, 40}});
  auto* item = dynamic_cast<TListItemSelectable*>(list_->Datas()[0]->item.Get());
  ASSERT_NE(item, nullptr);
  engine::Ref<engine::SceneObject> shown(item->GetSceneObject());
  // Handing an item to the UI teardown releases it as a reference holder.
  Vantor::TGUIUtils::Destroy_Object(item);
  EXPECT_TRUE(item->isDestroyed);
  Vantor::TGUIUtils::Destroy_Object(list_);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(list_->Datas().empty());
  EXPECT_FALSE(list_->onRenderFunc);
  EXPECT_TRUE(list_->PrefabPool()->all().empty());
}

}  // namespace
}  // namespace view_ui_test
