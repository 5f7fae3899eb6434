// The carousel and the arc layout: drags from Lua (0.42 selects 2, 1.0 stops at 0.8), the easing and
// its report, hiding beyond a quarter turn, scales, angles and positions, the list edits, an injected
// drag through the event system, and the arc positions of TiledCircleLayOut.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "view/ui/t_ui_list_circle.h"
#include "view/ui/tiled_circle_layout.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

class CircleLayoutTest : public ViewUiTest {
 protected:
  // A carousel of `count` items made and handed over from Lua.
  TUIListCircle* MakeWheel(int count) {
    engine::Image* area = MakeTarget("wheel", {100, 100, 600, 400});
    wheel_ = area->GetSceneObject()->AddComponent<TUIListCircle>();
    SetGlobal("wheel", engine::Ref<TUIListCircle>(wheel_));
    SetGlobal("count", count);
    Run(R"(
      picked = {}
      wheel.onValueChange = function(i) picked[#picked + 1] = i end
      local objects = {}
      for i = 1, count do objects[i] = Vantor.Utils.LuaHelper.CreateNewGameObject('item' .. i) end
      wheel:Init(objects)
      function drag(x, y)
        local e = PointerEventData(nil)
        e.delta = Vector2(x, y)
        wheel:OnDrag(e)
      end
    )");
    return wheel_;
  }
  engine::Transform* Item(int i) { return wheel_->items[static_cast<std::size_t>(i)]->GetTransform(); }
  std::string Picked() { return Eval("table.concat(picked, ' ')"); }

  TUIListCircle* wheel_ = nullptr;
};

TEST_F(CircleLayoutTest, DragsTurnTheWheelWithinItsItemsAndReportEachNewSelection) {
  MakeWheel(5);
  Run("wheel:OnBeginDrag(PointerEventData(nil)); drag(140, 0)");
  EXPECT_NEAR(wheel_->rad, 0.42f, 1e-5f);
  EXPECT_EQ(wheel_->currentSelected, 2);
  Run("drag(0, 100); drag(100, 0)");  // y first, then x: would reach 1.02
  EXPECT_FLOAT_EQ(wheel_->rad, 0.8f);
  EXPECT_EQ(wheel_->currentSelected, 4);
  Run("drag(-1000, 0)");
  EXPECT_FLOAT_EQ(wheel_->rad, 0.0f);
  EXPECT_EQ(Picked(), "3 5 1");  // items counted from 1
  EXPECT_TRUE(wheel_->isdrag);
  Run("wheel:OnEndDrag(PointerEventData(nil))");
  EXPECT_TRUE(wheel_->isMoving);
  EXPECT_FALSE(wheel_->isdrag);
}

TEST_F(CircleLayoutTest, EasingMovesFromTheCurrentTurnAndReportsOnceAtTheEnd) {
  MakeWheel(5);
  Run("wheel:OnBeginDrag(PointerEventData(nil)); drag(140, 0); wheel:OnEndDrag(PointerEventData(nil)); picked = {}");
  Frame();  // t = 0.25 of 0.5: rad += (0.4 - 0.42) x 0.5
  EXPECT_NEAR(wheel_->rad, 0.41f, 1e-5f);
  Frame();  // t = 0.5: stops without a step; 2 was reported while dragging
  EXPECT_NEAR(wheel_->rad, 0.41f, 1e-5f);
  EXPECT_FALSE(wheel_->isMoving);
  EXPECT_EQ(Picked(), "");
  // A jump reports once the easing ends.
  Run("wheel:ScrollTo(4)");  // the fourth item, position 3
  EXPECT_FLOAT_EQ(wheel_->rad, 0.6f);
  Frame();
  EXPECT_EQ(Picked(), "");
  Frame();
  EXPECT_EQ(Picked(), "4");
  // Without items the turn stays 0 whatever the drag.
  TearDown();
  SetUp();
  MakeWheel(0);
  Run("drag(500, 500); wheel:ScrollTo(2)");
  EXPECT_FLOAT_EQ(wheel_->rad, 0.0f);
}

TEST_F(CircleLayoutTest, ItemsBeyondAQuarterTurnHideAndTheRestScaleAndTurnByTheirAngle) {
  MakeWheel(10);
  Run("wheel.first = 30; wheel.clock = false; wheel:ScrollTo(1)");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Item(i)->GetSceneObject()->ActiveSelf(), i < 8) << i;  // 8 x 0.2 > pi/2
  const float first = 30.0f * 3.14159265f / 180.0f;
  struct Case {
    int item;
    float scale;
    float angle;  // radians
  };
  const Case cases[] = {{0, 1.0f, first}, {1, 0.84f, first - 0.2f}, {3, 0.52f, first - 0.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    engine::Transform* t = Item(c.item);
    EXPECT_NEAR(t->GetLocalScale().x, c.scale, 1e-5f);
    EXPECT_NEAR(t->GetLocalPosition().x, 500.0f + 500.0f * std::cos(c.angle), 1e-2f);
    EXPECT_NEAR(t->GetLocalPosition().y, 500.0f * std::sin(c.angle), 1e-2f);
    // The start angle counts twice in the rotation.
    EXPECT_NEAR(t->GetLocalEulerAngles().z, (c.angle + first) * 180.0f / 3.14159265f, 1e-2f);
  }
  // Turned off, neither scale nor rotation is touched.
  Run("wheel.isAutoScale = false; wheel.isAutoRotate = false; wheel.center = Vector2(0, 0); wheel.length = 100;"
      "wheel:ScrollTo(2)");
  EXPECT_NEAR(Item(1)->GetLocalScale().x, 0.84f, 1e-5f);
  EXPECT_NEAR(Item(1)->GetLocalPosition().x, 100.0f * std::cos(first), 1e-3f);
}

TEST_F(CircleLayoutTest, RemovingAndResettingDestroyTheItemsAtTheEndOfTheFrame) {
  MakeWheel(4);
  engine::Ref<SceneObject> second(wheel_->items[1].Get());
  Run("wheel:RemoveAtIndex(2)");
  EXPECT_EQ(wheel_->items.size(), 3u);
  EXPECT_TRUE(second);
  Frame();
  EXPECT_FALSE(second);
  Run("wheel:RemoveAtIndex(4)");  // outside: refused, nothing changes
  EXPECT_TRUE(log_.Contains("TUIListCircle.RemoveAtIndex: item 4 is outside the 3 items"));
  Run("wheel:RemoveAtIndex(0)");
  EXPECT_TRUE(log_.Contains("TUIListCircle.RemoveAtIndex: item 0 is outside the 3 items"));
  EXPECT_EQ(wheel_->items.size(), 3u);
  engine::Ref<SceneObject> kept(wheel_->items[0].Get());
  Run("wheel:Reset()");
  EXPECT_TRUE(wheel_->items.empty());
  EXPECT_EQ(wheel_->prevSelected, -1);
  EXPECT_EQ(wheel_->currentSelected, 1);
  Frame();
  EXPECT_FALSE(kept);
}

TEST_F(CircleLayoutTest, AnInjectedDragTurnsTheWheelAndItSettlesOnTheReportedItem) {
  MakeWheel(5);
  Input().Drag({150, 300}, {350, 300}, 5);  // 200 pixels: at most 0.6 of turn
  RunInput();
  Frame(3);
  EXPECT_FALSE(wheel_->isdrag || wheel_->isMoving);
  ASSERT_GT(wheel_->currentSelected, 0);
  EXPECT_EQ(Eval("picked[#picked]"), std::to_string(wheel_->currentSelected + 1));
  EXPECT_LE(wheel_->rad, 0.6f + 1e-5f);
}

TEST_F(CircleLayoutTest, ArcLayoutSpacesActiveChildrenByAngleAroundTheMiddleOne) {
  RectTransform* holder = MakeRect(canvas_, "arc", {10, 10});
  for (int i = 0; i < 4; ++i) MakeRect(holder, "c" + std::to_string(i), {10, 10});
  holder->GetTransform()->GetChild(3)->GetSceneObject()->SetActive(false);  // inactive: left out
  auto* arc = holder->GetSceneObject()->AddComponent<TiledCircleLayOut>();
  const float s = 200.0f * std::sin(0.05f), h = 200.0f - 200.0f * std::cos(0.05f);
  struct Case {
    int child;
    float x, y;
  };
  // Defaults: circle of radius 200 around (0, 200); turned by +-0.05 rad toward / away from the right.
  for (const Case& c : {Case{0, s, h}, Case{1, 0, 0}, Case{2, -s, h}}) {
    SCOPED_TRACE(c.child);
    const Vector3 at = holder->GetTransform()->GetChild(static_cast<std::size_t>(c.child))->GetLocalPosition();
    EXPECT_NEAR(at.x, c.x, 1e-3f);
    EXPECT_NEAR(at.y, c.y, 1e-3f);
  }
  // Centre to the right: the side is down, and a turn never passes it.
  arc->toCenter = {1, 0};
  arc->offset = 2000.0f;  // asks 5 rad: stops a quarter turn round, at the side
  arc->ReLayout();
  const Vector3 top = holder->GetTransform()->GetChild(0)->GetLocalPosition();
  EXPECT_NEAR(top.x, 200.0f, 1e-3f);
  EXPECT_NEAR(top.y, -200.0f, 1e-3f);
  const Vector3 bottom = holder->GetTransform()->GetChild(2)->GetLocalPosition();  // away: stops at up
  EXPECT_NEAR(bottom.x, 200.0f, 1e-3f);
  EXPECT_NEAR(bottom.y, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace view_ui_test
