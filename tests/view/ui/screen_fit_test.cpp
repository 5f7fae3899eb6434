// Screen fit: the aspect keeper against its parent per solution, the screen-shape scalers on screens
// of several shapes, the resolution remembered across two runs on different screens, and the size
// followers, scripts setting what they may.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/stored_settings.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"
#include "view/reset_for_tests.h"
#include "view/ui/ratio_fix.h"
#include "view/ui/screen_aspect_scalers.h"
#include "view/ui/set_resolution_script.h"
#include "view/ui/size_followers.h"
#include "view/ui/t_image.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using Vantor::View::ActiveFollow;
using Vantor::View::GameRoomAspectAdjust;
using Vantor::View::OnTransformChangeEvent;
using Vantor::View::RatioFix;
using Vantor::View::RatioScaler;
using Vantor::View::ScaleXAdjustWithRatio;
using Vantor::View::SetResolutionScript;
using Vantor::View::SyncGameObject;
using Vantor::View::TELayoutElem;
using Vantor::View::UISizeFollow;
using Vantor::View::UISyncChildWidth;
using Solution = RatioFix::MatchSolution;

// Lays out small rectangles, changes a size, a scale or the reported screen, and compares the
// result with exact numbers. Components that work on waking get their fields while their object is
// inactive and are checked right after activation; those that react to later changes are checked
// after a Frame. The screen scalers read the world's facts, so a test sets these before adding the
// component. The remembered resolution passes through stored settings and static fields, and its
// main test builds a world of its own to reopen it.
Vector2 SizeOf(const RectTransform& rect) { return {rect.GetRect().width, rect.GetRect().height}; }

struct RatioCase {
  const char* name;
  int solution;  // a number, as content gives it: values outside the enum centre the element
  Vector2 aspect;
  Vector2 size;
  Vector2 anchorMin;
  Vector2 anchorMax;
  // The element's size divided by the aspect on each axis, with z at 1: 600 by 300 at an aspect of
  // 2 to 1 gives 300, 300.
  Vector3 followerScale;
};

class RatioFixCases : public ViewUiTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(RatioFixCases, FitsTheParentBySolution) {
  const RatioCase& c = GetParam();
  RectTransform* parent = MakeRect(canvas_, "Parent", {800, 300});
  RectTransform* own = MakeRect(parent, "Own", {50, 40});
  // An offset away from zero, so the centring case can show that it was reset.
  own->SetAnchoredPosition({7, 9});
  RectTransform* follower = MakeRect(canvas_, "Follower");
  own->GetSceneObject()->SetActive(false);  // fields first, as content sets them before Awake
  auto* fix = own->GetSceneObject()->AddComponent<RatioFix>();
  fix->solution = static_cast<Solution>(c.solution);
  fix->aspectRatio = c.aspect;
  fix->scaleFollowObj = engine::Ref<RectTransform>(follower);
  // Activation alone lays the element out; the checks follow without a frame.
  own->GetSceneObject()->SetActive(true);

  EXPECT_EQ(SizeOf(*own), c.size);
  EXPECT_EQ(own->GetAnchorMin(), c.anchorMin);
  EXPECT_EQ(own->GetAnchorMax(), c.anchorMax);
  EXPECT_EQ(follower->GetLocalScale(), c.followerScale);
  // The position is checked for the centring case alone; the other solutions make no claim about
  // it here.
  if (c.solution == 0) {
    EXPECT_EQ(own->GetAnchoredPosition(), Vector2(0, 0));
  }
}

// The parent is 800 by 300. Height takes 300 and derives 300 * 2 / 1 = 600; Width takes 800 and
// derives 800 * 1 / 2 = 400; Both fills the parent and disregards the aspect for the size. The
// centring case keeps 50 by 40, so its follower gets 50 / 2 = 25 and 40 / 1 = 40.
INSTANTIATE_TEST_SUITE_P(
    RatioFix, RatioFixCases,
    ::testing::Values(
        RatioCase{"Height", 2, {2, 1}, {600, 300}, {0.5f, 0}, {0.5f, 1}, {300, 300, 1}},
        RatioCase{"Width", 1, {2, 1}, {800, 400}, {0, 0.5f}, {1, 0.5f}, {400, 400, 1}},
        RatioCase{"Both", 3, {4, 3}, {800, 300}, {0, 0}, {1, 1}, {200, 100, 1}},
        RatioCase{"OtherValueCentres", 0, {2, 1}, {50, 40}, {0.5f, 0.5f}, {0.5f, 0.5f}, {25, 40, 1}}),
    [](const ::testing::TestParamInfo<RatioCase>& p) { return std::string(p.param.name); });

TEST_F(ViewUiTest, RatioFixTakesThePictureSizeAndWaits) {
  RectTransform* parent = MakeRect(canvas_, "Parent", {800, 300});
  RectTransform* own = MakeRect(parent, "Own", {50, 40});
  own->GetSceneObject()->SetActive(false);
  auto* image = own->GetSceneObject()->AddComponent<Vantor::View::TImage>();
  // The sprite is set before the object wakes, because the aspect is taken from its 128 by 64
  // pixels at that point.
  image->SetSprite(MakeSprite("pic", MakeTexture("pic", 128, 64), {0, 0, 128, 64}));
  auto* fix = own->GetSceneObject()->AddComponent<RatioFix>();
  fix->calculateInAwake = true;  // so neither Awake nor OnEnable lays out
  own->GetSceneObject()->SetActive(true);
  EXPECT_TRUE(fix->AspectReady());
  EXPECT_EQ(fix->aspectRatio, Vector2(128, 64));
  Frame();
  EXPECT_EQ(SizeOf(*own), Vector2(50, 40)) << "no layout before it is enabled or asked every frame";
  // With this flag the next frame lays out: the height becomes the parent's 300 and the width 300
  // * 128 / 64 = 600.
  fix->alwaysUpdate = true;
  Frame();
  EXPECT_EQ(SizeOf(*own), Vector2(600, 300));
  // Scripts pass these as plain numbers, so the values are part of what content depends on.
  Run("assert(RatioFix.MatchSolution.Width == 1 and RatioFix.MatchSolution.Height == 2 and RatioFix.MatchSolution.Both == 3)");
}

TEST_F(ViewUiTest, RatioFixWithoutAspectOrParentStaysSound) {
  vantor_test::LogCapture log;
  // No graphic and no aspect: the parent's height, and the width left alone rather than 0 / 0.
  RectTransform* parent = MakeRect(canvas_, "Parent", {800, 300});
  RectTransform* own = MakeRect(parent, "Plain", {50, 40});
  // The fields keep their defaults, and the object is active, so the layout runs as the component
  // is added.
  own->GetSceneObject()->AddComponent<RatioFix>();
  EXPECT_EQ(SizeOf(*own), Vector2(50, 300));
  // A root has no parent rectangle: one warning, nothing moved.
  SceneObject* root = RectTransform::CreateObject(World(), "Lonely");
  root->AddComponent<RatioFix>();
  // The count matches the component's wording, odd grammar included, so changing that message
  // means changing this line too.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "Lonely's parent don't has Component RectTransform,Failed to update view!"), 1);
}

// The scale runs linearly over height divided by width, from xMin at 0.5 to xMax at 0.5625. For
// 1600 by 850 that is 0.53125, exactly halfway, hence 0.95. Using width over height instead would
// give about 0.953 and fail. The 4 to 3 screen, at 0.75, is held at xMax.
struct ScreenCase {
  const char* name;
  int width;
  int height;
  float scaleX;  // ScaleXAdjustWithRatio with xMin 0.9, xMax 1
};

class ScreenShapeCases : public ViewUiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenShapeCases, ScaleXFollowsTheScreenAspect) {
  const ScreenCase& c = GetParam();
  // Set before the component is added, so its first calculation already sees this screen.
  World().Facts().screenWidth = c.width;
  World().Facts().screenHeight = c.height;
  RectTransform* own = MakeRect(canvas_, "Wide");
  // A starting x of 3 shows that the scale is replaced, not multiplied: 0.9 is expected, not 2.7.
  own->SetLocalScale({3, 4, 5});
  auto* adjust = own->GetSceneObject()->AddComponent<ScaleXAdjustWithRatio>();
  adjust->xMin = 0.9f;
  adjust->xMax = 1.0f;
  Frame();
  EXPECT_NEAR(own->GetLocalScale().x, c.scaleX, 1e-5);
  EXPECT_EQ(own->GetLocalScale().y, 4) << "y and z kept";
  EXPECT_EQ(own->GetLocalScale().z, 5);
}

INSTANTIATE_TEST_SUITE_P(ScaleXAdjustWithRatio, ScreenShapeCases,
                         ::testing::Values(ScreenCase{"TwoToOne", 2000, 1000, 0.9f},
                                           ScreenCase{"Wider", 3000, 1000, 0.9f},  // clamped at aspectMin
                                           ScreenCase{"Halfway", 1600, 850, 0.95f},
                                           ScreenCase{"SixteenToNine", 1920, 1080, 1.0f},
                                           ScreenCase{"FourToThree", 1024, 768, 1.0f}),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) { return std::string(p.param.name); });

TEST_F(ViewUiTest, RatioScalerScalesByTheScreenAgainstTheReference) {
  World().Facts().screenWidth = 2340;
  World().Facts().screenHeight = 1080;
  // The scaler sits on the canvas, above the scaled element, where RatioScaler looks for the
  // reference resolution.
  auto* scaler = canvas_->GetSceneObject()->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution({1334, 750});
  RectTransform* own = MakeRect(canvas_, "Scaled");
  own->GetSceneObject()->AddComponent<RatioScaler>();
  // The reference width is brought to the screen's height first: 1334 * 1080 / 750 = 1920.96, and
  // 2340 / 1920.96 is about 1.218.
  const float r = 2340.0f / (1334.0f * 1080.0f / 750.0f);
  EXPECT_NEAR(own->GetLocalScale().x, r, 1e-5);
  EXPECT_NEAR(own->GetLocalScale().z, r, 1e-5);
  EXPECT_NEAR(r, 1.218f, 1e-3);
  // Without a scaler above it nothing is scaled.
  RectTransform* loose = RectTransform::Of(RectTransform::CreateObject(World(), "Loose"));
  loose->GetSceneObject()->AddComponent<RatioScaler>();
  EXPECT_EQ(loose->GetLocalScale(), Vector3(1, 1, 1));
}

TEST_F(ViewUiTest, GameRoomAspectAdjustCutsToTheAspectWhenTheSizeChanges) {
  RectTransform* own = MakeRect(canvas_, "Room", {1000, 900});
  RectTransform* target = MakeRect(canvas_, "Board");
  auto* adjust = own->GetSceneObject()->AddComponent<GameRoomAspectAdjust>();
  adjust->target = engine::Ref<RectTransform>(target);
  Frame();
  // 1000 by 900 is narrower than 4 to 3, so the height is cut to 1000 * 3 / 4 = 750.
  EXPECT_EQ(target->GetSizeDelta(), Vector2(1000, 750));
  own->SetSizeDelta({1000, 400});
  Frame();
  // 1000 by 400 is wider than 2 to 1, so the width is cut to 400 * 2 = 800. Shapes between the two
  // limits are not tried here.
  EXPECT_EQ(target->GetSizeDelta(), Vector2(800, 400));
  // Overwrites the target by hand: if the component wrote every frame, this size would not survive
  // the next one.
  target->SetSizeDelta({1, 1});
  Frame();
  EXPECT_EQ(target->GetSizeDelta(), Vector2(1, 1)) << "an unchanged size does nothing";
}

// Two runs over one persistent folder, the second on another screen.
TEST(SetResolutionScriptTest, KeepsTheFirstRunsScreenAndLogsTheAskedWidth) {
  // No fixture prepares this test, so it registers the view exports itself before making a world.
  Vantor::View::RegisterViewExports();
  vantor_test::TempWorld world{{.facts = [](engine::AppFacts& f) { f.screenWidth = 1334; f.screenHeight = 750; },
                                .resets = {Vantor::View::ResetForTests}}};
  // The first run finds nothing stored, so it takes the current screen and keeps it for later
  // runs.
  world->CreateObject("resolution")->AddComponent<SetResolutionScript>();
  EXPECT_EQ(SetResolutionScript::screenWidth, 1334);
  EXPECT_EQ(SetResolutionScript::screenHeight, 750);

  world.Reopen();
  // The new screen is set before the script is added; had it been taken over, 2400 would show up
  // in the checks below.
  world->Facts().screenWidth = 2400;
  world->Facts().screenHeight = 1080;
  // The asked width is a separate setting from InitialScreenWidth. It appears in the log line,
  // while the remembered width stays at 1334.
  world->Prefs().SetInt("ScreenWidth", 1200);
  vantor_test::LogCapture log;
  // The field is static and could carry 1334 over from the first run; zeroing it means the value
  // must have come from the stored settings.
  SetResolutionScript::screenWidth = 0;
  world->CreateObject("resolution")->AddComponent<SetResolutionScript>();
  EXPECT_EQ(SetResolutionScript::screenWidth, 1334) << "stored once, on the first run";
  EXPECT_EQ(SetResolutionScript::screenHeight, 750);
  EXPECT_EQ(world->Prefs().GetInt("InitialScreenWidth"), 1334);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Screen Resolution 2400x1080"), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Reset Screen Resolution to 1200"), 1);
}

TEST_F(ViewUiTest, ScriptsReadAndWriteTheRememberedScreen) {
  World().CreateObject("resolution")->AddComponent<SetResolutionScript>();
  // The write goes straight to the static field, which the C++ check after the script reads.
  Run(R"(
    assert(SetResolutionScript.screenWidth == 1334 and SetResolutionScript.screenHeight == 750)
    SetResolutionScript.screenWidth = 640
  )");
  EXPECT_EQ(SetResolutionScript::screenWidth, 640);
}

TEST_F(ViewUiTest, UISizeFollowSizesFollowersFromItsOwnSize) {
  RectTransform* own = MakeRect(canvas_, "Label", {100, 30});
  RectTransform* target = MakeRect(canvas_, "Back");
  RectTransform* wide = MakeRect(canvas_, "Wide", {5, 5});
  own->GetSceneObject()->SetActive(false);
  auto* follow = own->GetSceneObject()->AddComponent<UISizeFollow>();
  follow->target_follower = engine::Ref<RectTransform>(target);
  // The first two numbers add to the width, the last two to the height: 100 + 10 + 10 = 120 and 30
  // + 2 + 4 = 36.
  follow->padding = {10, 10, 2, 4};
  auto item = std::make_shared<UISizeFollow::FollowItem>();
  item->follower = engine::Ref<RectTransform>(wide);
  item->padding = {1, 2, 3, 4};
  // Leaves the follower's height at its own 5, while the width still becomes 100 + 1 + 2 = 103.
  item->followHeight = false;
  follow->follows = {item, nullptr};  // an empty entry is skipped
  // The followers are sized on activation already; the later change of size needs a frame.
  own->GetSceneObject()->SetActive(true);
  EXPECT_EQ(SizeOf(*target), Vector2(120, 36));
  EXPECT_EQ(SizeOf(*wide), Vector2(103, 5)) << "width only";
  own->SetSizeDelta({200, 30});
  Frame();
  EXPECT_EQ(SizeOf(*target), Vector2(220, 36)) << "a size change follows";
}

TEST_F(ViewUiTest, UISyncChildWidthTakesTheScaledChildWidthAtLeastTheMinimum) {
  RectTransform* own = MakeRect(canvas_, "Bar", {10, 40});
  RectTransform* child = MakeRect(own, "Child", {80, 10});
  child->SetLocalScale({1.5f, 1, 1});
  auto* sync = own->GetSceneObject()->AddComponent<UISyncChildWidth>();
  sync->childNode = engine::Ref<RectTransform>(child);
  sync->offsetWidth = 20;
  // First 80 * 1.5 + 20 = 140, which is raised to 150. At a scale of 2 it is 80 * 2 + 20 = 180,
  // above the minimum.
  sync->minWidth = 150;
  Frame();
  EXPECT_EQ(SizeOf(*own), Vector2(150, 40));
  // Only the child's scale changes, not its size or the bar's, and the next frame must still pick
  // it up.
  child->SetLocalScale({2, 1, 1});
  Frame();
  EXPECT_EQ(SizeOf(*own), Vector2(180, 40));
}

TEST_F(ViewUiTest, ScriptsDriveSyncGameObject) {
  RectTransform* own = MakeRect(canvas_, "Owner", {10, 20});
  own->SetPosition({300, 200, 0});
  RectTransform* badge = MakeRect(canvas_, "Badge", {64, 20});
  auto* element = MakeRect(canvas_, "Cell")->GetSceneObject()->AddComponent<engine::LayoutElement>();
  auto* text = MakeRect(canvas_, "Caption", {300, 40})->GetSceneObject()->AddComponent<engine::Text>();
  text->SetText("A caption");
  // Inactive while the script fills the fields, which is also why mMainNode is still nil in its
  // assertion.
  own->GetSceneObject()->SetActive(false);
  auto* sync = own->GetSceneObject()->AddComponent<SyncGameObject>();
  SetGlobal("sync", engine::Ref<SyncGameObject>(sync));
  SetGlobal("badge", engine::Ref<SceneObject>(badge->GetSceneObject()));
  SetGlobal("element", engine::Ref<engine::LayoutElement>(element));
  SetGlobal("caption", engine::Ref<engine::Text>(text));
  Run(R"(
    sync.FollowGo = badge
    sync.FollowText = caption
    sync.LayoutElement = element
    sync.IsSyncWidth = true
    sync.OffsetWidth = 6
    sync.MinWidth = 30
    assert(sync.FollowGo == badge and sync.OffsetWidth == 6 and sync.mMainNode == nil)
  )");
  own->GetSceneObject()->SetActive(true);
  // The badge moves to its owner's position on activation, with no frame in between.
  EXPECT_EQ(badge->GetPosition(), Vector3(300, 200, 0));
  EXPECT_FLOAT_EQ(element->GetPreferredWidth(), text->GetPreferredWidth());
  EXPECT_EQ(SizeOf(*own), Vector2(70, 20)) << "64 + 6";
  // Shrunk so that 10 + 6 = 16 falls below MinWidth; the owner's width follows when UpdateWidth is
  // called.
  badge->SetSizeDelta({10, 20});
  // The badge is hidden first, so UpdateWidth has to measure an inactive object.
  Run(R"(
    sync:SetFollowActive(false)
    assert(not badge.activeSelf)
    sync:UpdateWidth()
    assert(sync.mFollowTrans ~= nil and sync.mMainNode ~= nil)
  )");
  EXPECT_EQ(SizeOf(*own), Vector2(30, 20)) << "16 is below the minimum";
  // Turning the owner off and on again must undo SetFollowActive(false), as the badge was hidden
  // separately.
  own->GetSceneObject()->SetActive(false);
  own->GetSceneObject()->SetActive(true);
  EXPECT_TRUE(badge->GetSceneObject()->ActiveSelf()) << "switched on with its owner";
}

TEST_F(ViewUiTest, SizeNoticesAndActivityFollow) {
  RectTransform* own = MakeRect(canvas_, "Watched", {10, 10});
  auto* notice = own->GetSceneObject()->AddComponent<OnTransformChangeEvent>();
  auto* elem = own->GetSceneObject()->AddComponent<TELayoutElem>();
  EXPECT_EQ(elem->rectTransform.Get(), own);
  SetGlobal("notice", engine::Ref<OnTransformChangeEvent>(notice));
  Run("changes = 0; notice.OnChanged = function() changes = changes + 1 end");
  // One change of size must give one call. The counter was set to zero after the component was
  // added, so earlier notices do not count.
  own->SetSizeDelta({20, 10});
  Frame();
  EXPECT_EQ(Eval("changes"), "1");

  SceneObject* a = MakeRect(canvas_, "A")->GetSceneObject();
  SceneObject* b = MakeRect(canvas_, "B")->GetSceneObject();
  b->SetActive(false);
  auto* follow = own->GetSceneObject()->AddComponent<ActiveFollow>();
  // Filled while the component is already enabled, so nothing happens until it is switched. The
  // empty entry must be skipped in both directions.
  follow->follows = {engine::Ref<SceneObject>(a), engine::Ref<SceneObject>(b), {}};
  follow->SetEnabled(false);
  EXPECT_FALSE(a->ActiveSelf());
  follow->SetEnabled(true);
  EXPECT_TRUE(a->ActiveSelf());
  // B was off before the component knew it: enabling turns each follower on and does not restore
  // its earlier state.
  EXPECT_TRUE(b->ActiveSelf());
}

}  // namespace
}  // namespace view_ui_test
