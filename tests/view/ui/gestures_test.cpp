// Hold buttons and gestures under injected touches (0.25 s frames), set up from Lua as scripts do:
// the hold button's repeated hold and release click, the press-and-hold phases with slide-off, the
// slide trigger's clicks while one finger slides, and pan, pinch and fling numbers of ScaleScroll on
// the reference screen and on one twice its size, with its teardown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/touch.h"
#include "engine/ui/button.h"
#include "foundation/scripting/tgui_utils.h"
#include "view/ui/holdable_button.h"
#include "view/ui/scale_scroll.h"
#include "view/ui/slide_trigger.h"
#include "view/ui/yaya_button.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using engine::TouchPhase;

class GesturesTest : public ViewUiTest {
 protected:
  // One touch step, landed by the next frame.
  void Touch(TouchPhase phase, const Vector2& at, int finger = 0) {
    Input().PushTouch({.finger = finger, .phase = phase, .position = at});
    Frame();
  }
  template <class C>
  C* Make(const std::string& name, const engine::Rect& screen) {
    return MakeTarget(name, screen)->GetSceneObject()->template AddComponent<C>();
  }
};

TEST_F(GesturesTest, HoldableButtonRepeatsItsHoldAndClicksOnAStillRelease) {
  struct Case {
    const char* what;
    bool interactable;
    int presses;  // 0: hold 5 s at the centre; 1: slide off after 1 s and release there
    int holds, clicks;
  };
  const Case cases[] = {
      {"held 5 s", true, 0, 2, 1},
      {"not interactable", false, 0, 0, 0},
      {"slid off before the hold", true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto* button = Make<HoldableButton>(std::string("hold_") + c.what, {100, 100, 200, 80});
    button->SetInteractable(c.interactable);
    SetGlobal("b", engine::Ref<HoldableButton>(button));
    Run(R"(
      holds, clicks = 0, 0
      b.time = 2
      b.onHoldFinish:AddListener(function() holds = holds + 1 end)
      b.onClick:AddListener(function() clicks = clicks + 1 end)
    )");
    if (c.presses == 0) {
      Input().Hold({200, 140}, 5.0);
      RunInput();
    } else {
      Touch(TouchPhase::Began, {200, 140});
      Frame(3);
      Touch(TouchPhase::Moved, {600, 600});
      Frame(12);
      Touch(TouchPhase::Ended, {600, 600});
      Frame();
    }
    EXPECT_EQ(Eval("holds"), std::to_string(c.holds));
    EXPECT_EQ(Eval("clicks"), std::to_string(c.clicks));
    EXPECT_EQ(button->status, -1);
  }
}

TEST_F(GesturesTest, YayaButtonReportsEachPhaseOfAPressWithSlideOff) {
  struct Case {
    const char* what;
    std::vector<std::pair<TouchPhase, Vector2>> steps;
    const char* phases;
  };
  const Vector2 on{200, 140}, off{600, 600};
  const Case cases[] = {
      {"off and back on", {{TouchPhase::Began, on}, {TouchPhase::Moved, off}, {TouchPhase::Moved, on}, {TouchPhase::Ended, on}},
       "start canceling restart done"},
      {"released off", {{TouchPhase::Began, on}, {TouchPhase::Moved, off}, {TouchPhase::Ended, off}}, "start canceling cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto* button = Make<YayaButton>(std::string("yaya_") + c.what, {100, 100, 200, 80});
    SetGlobal("y", engine::Ref<YayaButton>(button));
    Run(R"(
      phases, updates, clicks = {}, 0, 0
      local function note(name) return function(b) assert(tostring(b) == tostring(y)); phases[#phases + 1] = name end end
      y.StartEvent, y.CancelingEvent, y.RestartEvent = note('start'), note('canceling'), note('restart')
      y.CancelEvent, y.DoneEvent = note('cancel'), note('done')
      y.UpdateEvent = function() updates = updates + 1 end
      y.onClick:AddListener(function() clicks = clicks + 1 end)
    )");
    for (const auto& [phase, at] : c.steps) Touch(phase, at);
    Frame();
    EXPECT_EQ(Eval("table.concat(phases, ' ')"), c.phases);
    EXPECT_EQ(Eval("clicks"), "0");  // the engine's click is not passed on
    EXPECT_EQ(Eval("updates"), std::to_string(c.steps.size() + 1));
    EXPECT_EQ(button->status, -1);
  }
  // ForceEnd from a script ends at once with DoneEvent; the step is callable too.
  Run("phases = {}; y:ForceEnd(); y:Update(); assert(table.concat(phases, ' ') == 'done')");
}

TEST_F(GesturesTest, SlideTriggerClicksEachFrameOneFingerIsOverItsButton) {
  auto* a = Make<engine::Button>("a", {100, 100, 100, 100});
  auto* b = Make<engine::Button>("b", {200, 100, 100, 100});
  a->GetSceneObject()->AddComponent<SlideTrigger>();
  b->GetSceneObject()->AddComponent<SlideTrigger>();
  Make<engine::Button>("plain", {300, 100, 100, 100});  // no trigger: never clicked by sliding
  int clicksA = 0, clicksB = 0;
  a->GetOnClick()->AddListener([&] { ++clicksA; });
  b->GetOnClick()->AddListener([&] { ++clicksB; });
  Touch(TouchPhase::Began, {150, 150});  // on a
  Touch(TouchPhase::Moved, {250, 150});  // on b
  Touch(TouchPhase::Moved, {350, 150});  // on the plain button
  Touch(TouchPhase::Moved, {260, 150});  // back on b, where it ends
  Touch(TouchPhase::Ended, {260, 150});
  Frame(2);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 3);
  // A second finger stops the clicks.
  Touch(TouchPhase::Began, {150, 150});
  Touch(TouchPhase::Began, {250, 150}, 1);
  Frame(2);
  EXPECT_EQ(clicksA, 2);
  EXPECT_EQ(clicksB, 3);
}

class ScaleScrollTest : public GesturesTest {
 protected:
  // A ScaleScroll over most of the screen whose reports the script collects.
  void MakeScroll() {
    auto* area = MakeTarget("area", {0, 0, 1200, 700});
    scroll_ = area->GetSceneObject()->AddComponent<ScaleScroll>();
    SetGlobal("s", engine::Ref<ScaleScroll>(scroll_));
    Run(R"(
      moves, scales = {}, {}
      s.onScrollMove = function(v) moves[#moves + 1] = string.format('%.2f', v.x) end
      s.onScrollScale = function(f) scales[#scales + 1] = string.format('%.3f', f) end
      s.onReapBtn = function(o) end
    )");
    Frame();  // Start takes the screen ratio
  }
  std::string Moves() { return Eval("table.concat(moves, ' ')"); }

  ScaleScroll* scroll_ = nullptr;
};

TEST_F(ScaleScrollTest, DragsReportMovesScaledByTheScreen) {
  struct Case {
    int width, height;
    const char* moves;
  };
  // 2668 x 1500 is twice the reference diagonal: a movement of 20 reports 10.
  for (const Case c : {Case{1334, 750, "10.00 20.00"}, Case{2668, 1500, "5.00 10.00"}}) {
    SCOPED_TRACE(c.width);
    TearDown();
    SetUp();
    World().Facts().screenWidth = c.width;
    World().Facts().screenHeight = c.height;
    Frame();  // the overlay canvas takes the new screen before the area is placed on it
    MakeScroll();
    Touch(TouchPhase::Began, {300, 300});
    Touch(TouchPhase::Moved, {310, 300});
    EXPECT_TRUE(scroll_->clickEnable);  // not yet 15 from the start
    Touch(TouchPhase::Moved, {330, 300});
    EXPECT_EQ(Eval("s.clickEnable"), "false");
    Touch(TouchPhase::Ended, {330, 300});  // a still end: no inertia
    Frame();
    EXPECT_EQ(Moves(), c.moves);
    EXPECT_EQ(Eval("s.clickEnable"), "true");  // no touch again
  }
}

TEST_F(ScaleScrollTest, PinchReportsTheWideningAndFlingsRunOutAfterTheirInertia) {
  MakeScroll();
  Touch(TouchPhase::Began, {400, 300});
  Touch(TouchPhase::Began, {600, 300}, 1);
  Touch(TouchPhase::Moved, {610, 300}, 1);  // the first distance: nothing to compare with yet
  Touch(TouchPhase::Moved, {710, 300}, 1);  // wider by 100 on the reference screen
  EXPECT_EQ(Eval("table.concat(scales, ' ')"), "0.000 0.100");
  Touch(TouchPhase::Ended, {710, 300}, 1);
  Touch(TouchPhase::Ended, {400, 300});
  Frame();

  // A fling whose last movement is 100: an inertia of 35 that reports 32.55 first.
  Run("moves = {}");
  Touch(TouchPhase::Began, {300, 300});
  Touch(TouchPhase::Moved, {350, 300});
  Touch(TouchPhase::Ended, {450, 300});
  Frame(60);
  Run("n = #moves");
  EXPECT_EQ(Eval("moves[1] .. ' ' .. moves[2]"), "50.00 32.55");
  // 35 x 0.93^k falls below 1.5 at k = 44: that report is the last.
  EXPECT_EQ(Eval("n"), "45");
  EXPECT_LT(std::stof(Eval("moves[n]")), 1.5f);
  EXPECT_GE(std::stof(Eval("moves[n - 1]")), 1.5f);
}

TEST_F(ScaleScrollTest, NothingIsReportedWhenMovingIsOffOrAfterTheTeardown) {
  MakeScroll();
  Run("s.canMove = false");
  Touch(TouchPhase::Began, {300, 300});
  Touch(TouchPhase::Moved, {350, 300});
  Touch(TouchPhase::Ended, {450, 300});
  Frame();
  EXPECT_EQ(Moves(), "");
  Run("s.canMove = true");
  Touch(TouchPhase::Began, {300, 300});
  Touch(TouchPhase::Moved, {350, 300});
  EXPECT_EQ(Moves(), "50.00");
  Vantor::TGUIUtils::Destroy_Object(scroll_);  // slot 6
  EXPECT_FALSE(scroll_->onScrollMove || scroll_->onScrollScale || scroll_->onReapBtn);
  Touch(TouchPhase::Moved, {400, 300});
  Touch(TouchPhase::Ended, {500, 300});
  Frame(3);
  EXPECT_EQ(Moves(), "50.00");
  Run("s:OnDestroy()");  // scripts may call it again
}

}  // namespace
}  // namespace view_ui_test
