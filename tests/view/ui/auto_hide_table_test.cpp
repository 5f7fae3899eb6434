// The notification ticker on the virtual clock (0.25 s frames), driven from Lua as scripts drive it:
// rows in and out in order, the fourth row as the first leaves, duplicates, the speed-up and when it
// resets, the grow-in switch, the return to the start position, and the teardown.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "foundation/scripting/tgui_utils.h"
#include "view/ui/auto_hide_table.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

class AutoHideTableTest : public ViewUiTest {
 protected:
  void SetUp() override {
    ViewUiTest::SetUp();
    // Row template: 200 x 40 at local y 100, so rows are placed at 0, -40, ... and stop at 60, 20, ...
    RectTransform* row = MakeRect(canvas_, "row", {200, 40});
    row->SetLocalPosition({0, 100, 0});
    row->GetSceneObject()->SetActive(false);
    RectTransform* holder = MakeRect(canvas_, "ticker", {200, 200});
    holder->SetLocalPosition({0, 50, 0});
    table_ = holder->GetSceneObject()->AddComponent<AutoHideTable>();
    SetGlobal("ticker", engine::Ref<AutoHideTable>(table_));
    SetGlobal("rowTemplate", engine::Ref<SceneObject>(row->GetSceneObject()));
    Run(R"(
      log = {}
      F = 0
      ticker.item = rowTemplate
      ticker.onItemRender = function(row, t) log[#log + 1] = 'render:' .. t.id .. '@' .. F end
      ticker.onItemShow = function(row) log[#log + 1] = 'show@' .. F end
      ticker.onItemBeginHide = function(row, t) log[#log + 1] = 'hide:' .. t.id .. '@' .. F end
      function sameId(a, b) return a.id == b.id end
      function add(...) for _, id in ipairs({...}) do ticker:AddItem({id = id}) end end
    )");
  }
  // Frames with the frame number in the script's F.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame_;
      SetGlobal("F", frame_);
      Frame();
    }
  }
  std::string Log() { return Eval("table.concat(log, ' ')"); }

  AutoHideTable* table_ = nullptr;
  int frame_ = 0;
};

TEST_F(AutoHideTableTest, ThreeRowsShowThenTheFourthSlidesInAsTheFirstLeaves) {
  // upTime 0.5 (two frames), showTime 1.5: the stack is full at 1.5 s, the first row leaves at 2 s.
  Run("ticker.showTime = 1.5; ticker.onCompareData = sameId; add(1, 2, 3, 4, 5)");
  Step(8);
  EXPECT_EQ(Log(), "render:1@0 show@2 render:2@2 show@4 render:3@4 show@6 hide:1@8 render:4@8");
  EXPECT_EQ(table_->Rows().size(), 2u);  // row 4 joins the list when its slide starts
  EXPECT_TRUE(table_->IsState2());
  EXPECT_EQ(table_->Queue().size(), 1u);
  // Each row stops one row height below the previous one, starting at the template's y less a row.
  ASSERT_EQ(table_->GetTransform()->ChildCount(), 4u);
  EXPECT_FLOAT_EQ(table_->GetTransform()->GetChild(1)->GetLocalPosition().y, 20.0f);
  EXPECT_FLOAT_EQ(table_->GetTransform()->GetChild(2)->GetLocalPosition().y, -20.0f);
}

TEST_F(AutoHideTableTest, DuplicatesAreDroppedOnlyWithACompareFunction) {
  struct Case {
    const char* what;
    const char* setup;
    const char* renders;
  };
  const Case cases[] = {
      {"back to back, compared", "ticker.onCompareData = sameId; add(1, 1)", "render:1@0"},
      {"waiting duplicates of the shown one", "ticker.onCompareData = sameId; add(1, 2, 2, 3)",
       "render:1@0 render:2@2 render:3@4"},
      // No compare function: every notice counts as new, nothing is called into nothing.
      {"no compare function", "add(1, 1)", "render:1@0 render:1@2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    frame_ = 0;
    Run(c.setup);
    Step(6);
    Run("renders = {} for _, l in ipairs(log) do if l:find('render') then renders[#renders + 1] = l end end");
    EXPECT_EQ(Eval("table.concat(renders, ' ')"), c.renders);
  }
}

TEST_F(AutoHideTableTest, LongQueuesSpeedUpUntilTheTableRunsIdle) {
  Run("ticker.onCompareData = sameId; add(1)");
  EXPECT_FLOAT_EQ(table_->GetHideTime(), 0.3f);
  Run("for i = 2, 11 do add(i) end");  // ten waiting while the first slides in
  EXPECT_FLOAT_EQ(table_->GetHideTime(), 0.3f * (1.0f - 7.0f / 24.0f));
  Run("assert(math.abs(ticker:GetHideTime() - 0.3 * 17 / 24) < 1e-6)");
  // Rows run faster; a shorter queue later does not slow them down.
  Step(12);
  ASSERT_LT(table_->Queue().size(), 10u);
  Run("add(20)");
  EXPECT_FLOAT_EQ(table_->GetHideTime(), 0.3f * (1.0f - 7.0f / 24.0f));
  // Fifteen and more waiting keep the last factor.
  Run("for i = 30, 50 do add(i) end");
  const float atFourteen = 1.0f - 11.0f / 24.0f;
  EXPECT_FLOAT_EQ(table_->GetHideTime(), 0.3f * atFourteen);
  // Only a notice into an idle table resets the times.
  Step(200);
  ASSERT_TRUE(table_->Rows().empty());
  ASSERT_FALSE(table_->IsState1() || table_->IsState2());
  Run("add(99)");
  EXPECT_FLOAT_EQ(table_->GetHideTime(), 0.3f);
}

TEST_F(AutoHideTableTest, GrowInFollowsScaleTimeAndRowsFadeThroughTheirCanvasGroup) {
  for (float scaleTime : {0.2f, 0.0f}) {
    SCOPED_TRACE(scaleTime);
    TearDown();
    SetUp();
    table_->scaleTime = scaleTime;
    Run("ticker.onCompareData = sameId; add(1)");  // an idle table takes the times in force from the settings
    engine::Transform* row = table_->GetTransform()->GetChild(0);
    EXPECT_FLOAT_EQ(row->GetLocalScale().x, scaleTime > 0 ? 0.0f : 1.0f);
    ASSERT_NE(row->GetSceneObject()->GetComponent<engine::CanvasGroup>(), nullptr);  // added to the copy
    Step(2);
    EXPECT_FLOAT_EQ(row->GetLocalScale().x, 1.0f);
    // The scroll fades the row out, then it waits inactive at full alpha for reuse.
    Step(4);
    EXPECT_FALSE(row->GetSceneObject()->ActiveSelf());
    Step(1);
    EXPECT_FLOAT_EQ(row->GetSceneObject()->GetComponent<engine::CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_EQ(table_->ReuseCount(), 1u);
  }
}

TEST_F(AutoHideTableTest, ReturnsToTheStartOnlyWithOnTableHide) {
  struct Case {
    bool withHide;
    float startY;  // the local y at which the next row is placed
  };
  for (const Case c : {Case{true, 0.0f}, Case{false, -40.0f}}) {
    SCOPED_TRACE(c.withHide);
    TearDown();
    SetUp();
    frame_ = 0;
    if (c.withHide) Run("ticker.onTableHide = function() log[#log + 1] = 'empty@' .. F end");
    Run("ticker.onCompareData = sameId; add(1)");
    Step(10);
    EXPECT_EQ(Log(), c.withHide ? "render:1@0 show@2 hide:1@4 empty@6" : "render:1@0 show@2 hide:1@4");
    EXPECT_FLOAT_EQ(table_->GetTransform()->GetLocalPosition().y, c.withHide ? 50.0f : 90.0f);
    Run("add(2)");  // the reused row, placed at the slot the first one took
    EXPECT_FLOAT_EQ(table_->CurStartPos(), c.startY);
    EXPECT_EQ(table_->ReuseCount(), 0u);
  }
}

TEST_F(AutoHideTableTest, TeardownReleasesCallbacksAndNoticesAndLeavesTheRows) {
  const int before = lua_.Server().ReferenceCount();
  Run("ticker.showTime = 1.5; ticker.onCompareData = sameId; add(1, 2, 3, 4)");
  Step(3);
  ASSERT_GT(lua_.Server().ReferenceCount(), before);
  Vantor::TGUIUtils::Destroy_Object(table_);  // slot 9
  EXPECT_TRUE(table_->Queue().empty());
  EXPECT_TRUE(table_->Rows().empty());
  // The tweens still running find no callbacks; the five setter references and the notices are gone.
  Step(12);
  EXPECT_EQ(Log(), "render:1@0 show@2 render:2@2");
  EXPECT_EQ(table_->GetTransform()->ChildCount(), 2u);
  Run("ticker:OnDestroy()");  // scripts may call it too; a second time does nothing more
  EXPECT_EQ(lua_.Server().ReferenceCount(), before - 3);  // the fixture's three callbacks went too
}

}  // namespace
}  // namespace view_ui_test
