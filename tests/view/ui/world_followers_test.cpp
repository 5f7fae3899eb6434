// World-to-UI followers: the label follower per canvas mode with its axes, screen clamp and distance
// scale, the line to a world object, the parent that drags others along, the text and zoom followers
// and the arrow pieces; scripts use what the scripts see.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "view/render/billboard_camera.h"
#include "view/ui/ui_follow_object.h"
#include "view/ui/ui_text_followers.h"
#include "view/ui/ui_world_links.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using engine::Camera;
using engine::Canvas;
using Vantor::View::FollowGameObject;
using Vantor::View::HeroRoadArrowTool;
using Vantor::View::UIFollowObject;
using Vantor::View::UILineToObject;
using Vantor::View::UIParentObject;
using Vantor::View::UITextFollow;
using Vantor::View::UITextScaleFollow;
using Vantor::View::UIToOrthSizeInOrth;
using Vantor::View::UIToOrthSizeInPerspective;
using Mode = Canvas::RenderMode;

// Checks the axes one by one within 1e-3, since projected points carry rounding error; EXPECT lets
// the x, y and z failures show together.
void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// Shared scene: one camera made current and one target that stays at the origin until a test moves
// it. There it lies 10 in front of the camera and appears at the middle of the 1334 x 750 screen,
// (667, 375).
class FollowerTest : public ViewUiTest {
 protected:
  // The scene camera at (0, 0, -10) looking along +z; the target in front of it.
  void SetUp() override {
    ViewUiTest::SetUp();
    scene_ = MakeCamera({0, 0, -10}, "SceneCamera");
    // MakeFollower hands over no camera; the follower takes this current one as its followCamera,
    // which the mode test checks.
    BillboardCamera::SetCurrentCamera(scene_);
    target_ = World().CreateObject("Target")->GetTransform();
  }

  // The start has a different number on each axis, so an axis left alone can be told from a
  // written one: with only x on, the result is (667, 8, 9). The size 100 x 40 matters to the
  // screen clamp test.
  UIFollowObject* MakeFollower(engine::Component* parent, const Vector3& start = {7, 8, 9}) {
    RectTransform* rect = MakeRect(parent, "Label", {100, 40});
    rect->SetPosition(start);
    auto* follow = rect->GetSceneObject()->AddComponent<UIFollowObject>();
    follow->SetTarget(target_);
    return follow;
  }

  Camera* scene_ = nullptr;
  engine::Transform* target_ = nullptr;
};

// One placement: canvas mode, whether the canvas has its own camera, the axes switched on, the
// target and the label's resulting position.
struct FollowCase {
  const char* name;
  Mode mode;
  bool canvasCamera;
  bool x, y, z;
  Vector3 target;
  Vector3 expected;
};

class FollowModes : public FollowerTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowModes, PlacesByTheCanvasModeOnTheChosenAxes) {
  const FollowCase& c = GetParam();
  // This camera stands 100 to the right of the scene camera, so the same viewport point differs in
  // the world: the screen middle at depth 10 is (0, 0, 0) for one and (100, 0, 0) for the other.
  Camera* uiCamera = c.canvasCamera ? MakeCamera({100, 0, -10}, "UICamera") : nullptr;
  Canvas* canvas = c.mode == Mode::ScreenSpaceOverlay ? canvas_ : MakeCanvas("Other", c.mode, uiCamera);
  UIFollowObject* follow = MakeFollower(canvas);
  follow->x = c.x;
  follow->y = c.y;
  follow->z = c.z;
  // Added in world space before the projection: (0, -1, 0) becomes the origin and lands on the
  // screen middle, and (3, 4, 5) becomes (3, 5, 5) on the world canvas.
  follow->offset = {0, 1, 0};
  target_->SetPosition(c.target);
  Frame();
  ExpectNear(follow->GetTransform()->GetPosition(), c.expected, c.name);
  EXPECT_EQ(follow->followCamera.Get(), scene_);
}

// The target seen at the middle of the screen (after the offset of 1 up) is at (0, 0, 0); the screen is
// 1334 x 750, the scene camera 10 away.
INSTANTIATE_TEST_SUITE_P(
    UIFollowObject, FollowModes,
    ::testing::Values(
        FollowCase{"OverlayTakesTheScreenPoint", Mode::ScreenSpaceOverlay, false, true, true, false, {0, -1, 0},
                   {667, 375, 9}},
        FollowCase{"OverlayZOnTakesTheDepth", Mode::ScreenSpaceOverlay, false, true, true, true, {0, -1, 0},
                   {667, 375, 10}},
        FollowCase{"OnlyX", Mode::ScreenSpaceOverlay, false, true, false, false, {0, -1, 0}, {667, 8, 9}},
        // Seen by the UI camera at the same viewport point and depth.
        FollowCase{"CameraCanvas", Mode::ScreenSpaceCamera, true, true, true, true, {0, -1, 0}, {100, 0, 0}},
        FollowCase{"CameraCanvasWithoutCameraIsAnOverlay", Mode::ScreenSpaceCamera, false, true, true, false,
                   {0, -1, 0}, {667, 375, 9}},
        FollowCase{"WorldCanvasTakesTheWorldPoint", Mode::WorldSpace, false, true, true, true, {3, 4, 5}, {3, 5, 5}}),
    [](const ::testing::TestParamInfo<FollowCase>& p) { return std::string(p.param.name); });

TEST_F(FollowerTest, StaysWithoutTargetOrCameraAndLeavesWithAnInactiveTarget) {
  UIFollowObject* follow = MakeFollower(canvas_);
  follow->SetTarget(nullptr);
  Frame();
  EXPECT_EQ(follow->GetTransform()->GetPosition(), Vector3(7, 8, 9)) << "no target";
  // Cleared before the target is given back, because SetTarget on a started follower places it
  // without waiting for a frame.
  BillboardCamera::SetCurrentCamera(nullptr);
  follow->SetTarget(target_);  // started: placed at once, if it could be
  Frame();
  EXPECT_EQ(follow->GetTransform()->GetPosition(), Vector3(7, 8, 9)) << "no scene camera on an overlay";
  BillboardCamera::SetCurrentCamera(scene_);
  // The follower deactivates its own object in the next frame. It does not undo that when the
  // target returns, so whoever shows the target again must also activate the label.
  target_->GetSceneObject()->SetActive(false);
  Frame();
  EXPECT_FALSE(follow->GetSceneObject()->ActiveSelf());
  target_->GetSceneObject()->SetActive(true);
  Frame();
  EXPECT_FALSE(follow->GetSceneObject()->ActiveSelf()) << "not switched on again";
}

TEST_F(FollowerTest, KeepsOnTheScreenButNotOnAWorldCanvas) {
  UIFollowObject* onScreen = MakeFollower(canvas_);
  onScreen->isInScreen = true;
  Canvas* world = MakeCanvas("World", Mode::WorldSpace);
  UIFollowObject* inWorld = MakeFollower(world);
  inWorld->isInScreen = true;
  target_->SetPosition({-1000, 1000, 0});  // far off to the upper left
  Frame();
  // The clamp keeps half the label's size from the edge: 100 / 2 = 50 from the left, and 40 / 2 =
  // 20 below the top at 750.
  EXPECT_FLOAT_EQ(onScreen->GetTransform()->GetPosition().x, 50);
  EXPECT_FLOAT_EQ(onScreen->GetTransform()->GetPosition().y, 750 - 20);
  EXPECT_FLOAT_EQ(inWorld->GetTransform()->GetPosition().x, -1000);
}

// The distance runs along the camera's view to the ground at height 0. From height 10 at 45
// degrees it is 14.14, which is 4.14 past defaultScaleDistance; times scaleDelta 0.5 that gives a
// scale of 1 + 2.07 = 3.07.
TEST_F(FollowerTest, ScalesByTheCameraDistanceToTheGround) {
  scene_->GetTransform()->SetPosition({0, 10, -10});
  scene_->GetTransform()->SetRotation(engine::Quaternion::Euler({45, 0, 0}));  // looking down at the ground
  UIFollowObject* follow = MakeFollower(canvas_);
  follow->isWithScale = true;
  follow->defaultScaleDistance = 10;
  follow->scaleDelta = 0.5f;
  Frame();
  const float d = 10 * std::sqrt(2.0f);
  const float s = 1 + (d - 10) * 0.5f;
  ExpectNear(follow->GetTransform()->GetLocalScale(), {s, s, s}, "distance scale");
  // A level camera never meets the ground: the scale stays as it is.
  scene_->GetTransform()->SetRotation(engine::Quaternion::identity);
  Frame();
  ExpectNear(follow->GetTransform()->GetLocalScale(), {s, s, s}, "kept");
}

TEST_F(FollowerTest, ScriptsSetTheFollowerAndItsTargetPlacesAtOnce) {
  UIFollowObject* follow = MakeFollower(canvas_);
  Frame();
  SetGlobal("follow", engine::Ref<UIFollowObject>(follow));
  SetGlobal("other", engine::Ref<engine::Transform>(World().CreateObject("Other")->GetTransform()));
  // The asserts pin the defaults: x and y on, z, clamp and scaling off, both scale numbers 1. The
  // target comes last because assigning it places the label with the offset and axes set by then.
  Run(R"(
    assert(follow.x and follow.y and not follow.z and not follow.isInScreen and not follow.isWithScale)
    assert(follow.defaultScaleDistance == 1 and follow.scaleDelta == 1 and follow.followCamera ~= nil)
    follow.offset = Vector3(0, 0, 0)
    follow.y = false
    follow.z = false
    follow.x = true
    follow.isInScreen = false
    follow.isWithScale = false
    follow.defaultScaleDistance = 2
    follow.scaleDelta = 3
    follow.followCamera = nil
    follow.target = other
    assert(follow.target == other)
  )");
  EXPECT_FLOAT_EQ(follow->GetTransform()->GetPosition().x, 667) << "placed at once, started";
}

TEST_F(FollowerTest, LineStretchesToTheTargetsScreenPoint) {
  // Added before UILineToObject, because the script finds canvasScaler already set before a frame
  // has run.
  auto* scaler = canvas_->GetSceneObject()->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution({667, 375});  // half the screen: scale factor 0.5
  RectTransform* own = MakeRect(canvas_, "From", {10, 10});
  own->SetPosition({100, 100, 0});
  RectTransform* bar = MakeRect(canvas_, "Bar", {1, 6});
  auto* line = own->GetSceneObject()->AddComponent<UILineToObject>();
  target_->SetPosition(scene_->ScreenToWorldPoint({400, 500, 10}));
  SetGlobal("line", engine::Ref<UILineToObject>(line));
  SetGlobal("bar", engine::Ref<RectTransform>(bar));
  SetGlobal("target", engine::Ref<engine::Transform>(target_));
  Run(R"(
    assert(line.rectTransform ~= nil and line.canvasScaler ~= nil and line.target == nil)
    line.line = bar
    line.target = target
    line.offset = Vector3(0, 0, 0)
  )");
  // Start fills lineCamera in this frame. The bar then spans (300, 400, 10) from the owner:
  // sqrt(250100) = 500.1 pixels, halved to 250.05 canvas units, turned by 53.13 degrees.
  Frame();
  Run("assert(line.lineCamera ~= nil, 'the scene camera at Start')");
  // The 3D length counts the screen point's depth (10) too.
  EXPECT_NEAR(bar->GetRect().width, std::sqrt(300.0f * 300 + 400 * 400 + 10 * 10) * 0.5f, 1e-2);
  EXPECT_FLOAT_EQ(bar->GetRect().height, 6);
  EXPECT_NEAR(bar->GetEulerAngles().z, std::atan2(400.0f, 300.0f) * 180 / 3.14159265f, 1e-2);
  ExpectNear(bar->GetPosition(), {100, 100, 0}, "at the start point");
  target_->GetSceneObject()->SetActive(false);
  Frame();
  EXPECT_FALSE(own->GetSceneObject()->ActiveSelf());
}

// The Keep calls record the rider's offset from the owner at that moment, and a later change of
// the owner applies it again. Calls for the same object share one item, whose followActive is on
// without being asked for.
TEST_F(FollowerTest, ParentDragsItemsAlongWhenItMoves) {
  RectTransform* own = MakeRect(canvas_, "Owner");
  own->SetPosition({10, 10, 0});
  SceneObject* holder = World().CreateObject("Holder");
  // The holder's shift makes the rider's world and local positions differ (x 15 against -85), so
  // the recorded offset must come from world positions.
  holder->GetTransform()->SetPosition({100, 0, 0});
  SceneObject* rider = World().CreateObject("Rider");
  rider->GetTransform()->SetParent(holder->GetTransform());
  rider->GetTransform()->SetPosition({15, 30, 0});
  rider->GetTransform()->SetLocalScale({2, 2, 2});
  auto* parent = own->GetSceneObject()->AddComponent<UIParentObject>();
  SetGlobal("parent", engine::Ref<UIParentObject>(parent));
  SetGlobal("rider", engine::Ref<SceneObject>(rider));
  Run(R"(
    parent:KeepPosFollow(rider)
    parent:KeepPosFollow(rider)  -- the same object: still one item
    parent:KeepScaleFollow(rider)
    parent:KeepAngleFollow(rider)
    assert(#parent.follows == 1)
    local item = parent.follows[1]
    assert(item.obj == rider and item.followPosition and item.followScale and item.followAngle and item.followActive)
    assert(item.posOffset == Vector3(5, 20, 0) and item.scaleOffset == Vector3(1, 1, 1))
  )");
  Frame();  // the owner's first frame counts as changed
  // Offsets are added, for scale too: (50, 60) + (5, 20) = (55, 80), and 3 + 1 = 4, not 3 * 2.
  own->SetPosition({50, 60, 0});
  own->SetLocalScale({3, 3, 3});
  Frame();
  ExpectNear(rider->GetTransform()->GetPosition(), {55, 80, 0}, "the world offset kept");
  ExpectNear(rider->GetTransform()->GetLocalScale(), {4, 4, 4}, "scale offset");
  // Following runs on a change of the owner, so a rider moved by other code stays put while the
  // owner rests.
  rider->GetTransform()->SetPosition({0, 0, 0});
  Frame();
  ExpectNear(rider->GetTransform()->GetPosition(), {0, 0, 0}, "the owner did not move: nothing");
  parent->SetEnabled(false);
  EXPECT_FALSE(rider->ActiveSelf()) << "followActive";
  parent->SetEnabled(true);
  EXPECT_TRUE(rider->ActiveSelf());
  Run("parent:RemoveItem(rider); assert(#parent.follows == 0)");
}

TEST_F(FollowerTest, TextFollowersTrackThePreferredWidth) {
  // The rect is 400 wide so that using it instead of the text's preferred width would show: the
  // icon would land at 10 + 400 + 1 = 411.
  RectTransform* label = MakeRect(canvas_, "Label", {400, 40});
  label->SetLocalPosition({10, 20, 0});
  auto* text = label->GetSceneObject()->AddComponent<engine::Text>();
  text->SetFont(engine::Font::Default());
  text->SetText("Hello there");
  const int width = static_cast<int>(text->GetPreferredWidth());
  // Stops the test here, since a width of 0 would make the expected stretch 0 and prove nothing
  // about the text.
  ASSERT_GT(width, 0);
  RectTransform* icon = MakeRect(canvas_, "Icon", {10, 10});
  auto* follow = icon->GetSceneObject()->AddComponent<UITextFollow>();
  follow->Text = engine::Ref<engine::Text>(text);
  follow->Offset = {1, 2, 0};
  RectTransform* back = MakeRect(canvas_, "Back", {63, 40});
  auto* stretch = MakeRect(canvas_, "Stretcher")->GetSceneObject()->AddComponent<UITextScaleFollow>();
  stretch->RectTrans = engine::Ref<RectTransform>(back);
  stretch->Text = engine::Ref<engine::Text>(text);
  stretch->Offset = {0, -5, 0};
  RectTransform* still = MakeRect(canvas_, "Still", {63, 40});
  auto* off = MakeRect(canvas_, "Off")->GetSceneObject()->AddComponent<UITextScaleFollow>();
  off->RectTrans = engine::Ref<RectTransform>(still);
  off->Text = engine::Ref<engine::Text>(text);
  off->InitWidth = 0;
  Frame();
  ExpectNear(icon->GetLocalPosition(), {10.0f + static_cast<float>(width) + 1, 22, 0}, "right of the text");
  // A rect 63 wide scaled by width / 63 becomes as wide as the text; a width of 126 would give 2.
  // Only x stretches.
  ExpectNear(back->GetLocalScale(), {static_cast<float>(width) / 63, 1, 1}, "stretched");
  ExpectNear(back->GetLocalPosition(), {10, 15, 0}, "at the text");
  EXPECT_EQ(still->GetLocalScale(), Vector3(1, 1, 1)) << "InitWidth 0 does nothing";
}

struct OrthCase {
  float size;
  float scale;
};

class OrthSizes : public ViewUiTest, public ::testing::WithParamInterface<OrthCase> {};

TEST_P(OrthSizes, ScalesByTheOrthographicSizeInItsRange) {
  Camera* camera = MakeCamera();
  camera->orthographic = true;
  camera->orthographicSize = GetParam().size;
  // The tag is how the component finds its camera: the test never assigns keep->MainCamera.
  camera->GetSceneObject()->SetTag("MainCamera");
  auto* keep = MakeRect(canvas_, "Pin")->GetSceneObject()->AddComponent<UIToOrthSizeInOrth>();
  keep->CameraSizeRange = {5, 10};
  keep->ScaleRange = {1, 2};
  Frame();
  EXPECT_EQ(keep->MainCamera.Get(), camera) << "the main camera, remembered";
  // CurrentScale holds the camera size as read, before the range is applied: for size 12 it is 12
  // while the local scale is 2.
  EXPECT_FLOAT_EQ(keep->CurrentScale, GetParam().size);
  EXPECT_FLOAT_EQ(keep->GetTransform()->GetLocalScale().x, GetParam().scale);
  EXPECT_FLOAT_EQ(keep->GetTransform()->GetLocalScale().z, GetParam().scale);
}

// The size maps linearly from 5..10 to 1..2 and is clamped at both ends: 7.5 is halfway and gives
// 1.5, 4 lies below the range and gives 1, 12 lies above it and gives 2.
INSTANTIATE_TEST_SUITE_P(UIToOrthSizeInOrth, OrthSizes,
                         ::testing::Values(OrthCase{7.5f, 1.5f}, OrthCase{4, 1}, OrthCase{5, 1}, OrthCase{12, 2}));

// The scale is the camera's distance along its view to a level plane 1 below the pin, divided by
// DefaultScaleDistance. From height 10 down to -1 that is 11 / 2 = 5.5; 11 / 100 is raised to 1.
TEST_F(FollowerTest, PerspectiveZoomScaleNeverBelowOne) {
  Camera* camera = MakeCamera({0, 10, 0}, "Top");
  camera->GetTransform()->SetRotation(engine::Quaternion::Euler({90, 0, 0}));  // straight down
  RectTransform* pin = MakeRect(canvas_, "Pin");
  pin->SetPosition({0, 0, 0});
  auto* keep = pin->GetSceneObject()->AddComponent<UIToOrthSizeInPerspective>();
  keep->UICamera = engine::Ref<Camera>(camera);
  keep->DefaultScaleDistance = 2;
  Frame();
  EXPECT_NEAR(pin->GetLocalScale().x, 11.0f / 2, 1e-4) << "the plane at the pin's height - 1";
  keep->DefaultScaleDistance = 100;
  Frame();
  EXPECT_FLOAT_EQ(pin->GetLocalScale().y, 1);
  camera->GetTransform()->SetRotation(engine::Quaternion::identity);  // level: never meets the plane
  // Set to 3 because the last frame left 1, the minimum; otherwise an untouched scale would look
  // like a clamped one.
  pin->SetLocalScale({3, 3, 3});
  Frame();
  EXPECT_FLOAT_EQ(pin->GetLocalScale().y, 3);
  Run("assert(UIToOrthSizeInPerspective ~= nil and UIJoint ~= nil)");
}

struct ArrowCase {
  const char* name;
  int type;
  int pieces;
  std::vector<Vector2> sizes;  // size deltas of the pieces after the layout
  float bendX;
};

class ArrowCases : public ViewUiTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowCases, LaysOutThePiecesFromItsSize) {
  const ArrowCase& c = GetParam();
  RectTransform* own = MakeRect(canvas_, "Arrow", {100, 60});
  auto* arrow = own->GetSceneObject()->AddComponent<HeroRoadArrowTool>();
  std::vector<RectTransform*> pieces;
  for (int i = 0; i < c.pieces; ++i) {
    // Pieces start at 10 x 20, so an expected {10, 20} is the size the piece had before the
    // layout.
    pieces.push_back(MakeRect(own, "Piece" + std::to_string(i), {10, 20}));
    arrow->rts.emplace_back(pieces.back());
  }
  SetGlobal("arrow", engine::Ref<HeroRoadArrowTool>(arrow));
  Run("assert(#arrow.rts == " + std::to_string(c.pieces) + " and arrow.pixGap == 4 and arrow.type == 1)\n"
      "arrow.type = " + std::to_string(c.type) + "; arrow.pixGap2 = 2; arrow.pixGap3 = 3\n"
      "arrow:UpdateContent()");
  for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->GetSizeDelta(), c.sizes[i]) << "piece " << i;
  if (c.pieces > 1) {
    EXPECT_FLOAT_EQ(pieces[1]->GetAnchoredPosition().x, c.bendX);
  }
}

// The arrow is 100 x 60. The first piece takes 100 + pixGap 4 = 104, and the second sits 2 further
// on at 106. In BentThree the bend's height is 60 / 2 - 10 + 3 = 23. Folded starts from 100 / 2 =
// 50, and its bend sits at 50 - 4 = 46.
INSTANTIATE_TEST_SUITE_P(
    HeroRoadArrowTool, ArrowCases,
    ::testing::Values(
        ArrowCase{"TwoPieces", 1, 2, {{104, 20}, {10, 20}}, 106},
        ArrowCase{"OnePieceNothing", 1, 1, {{10, 20}}, 0},
        // Type 4 to 7 with three pieces: the bend's height = 60 / 2 - head width + pixGap3.
        ArrowCase{"BentThree", 5, 3, {{104, 20}, {10, 23}, {10, 20}}, 106},
        // Type 8 and up: half width, the bend pulled back by pixGap, the head fills the rest.
        ArrowCase{"Folded", 8, 3, {{50, 20}, {10, 12}, {48, 20}}, 46}),
    [](const ::testing::TestParamInfo<ArrowCase>& p) { return std::string(p.param.name); });

TEST_F(ViewUiTest, PositionFollowerAndJoints) {
  RectTransform* anchor = MakeRect(canvas_, "Anchor");
  anchor->SetPosition({30, 40, 0});
  auto* follow = MakeRect(canvas_, "Follower")->GetSceneObject()->AddComponent<FollowGameObject>();
  follow->target = engine::Ref<RectTransform>(anchor);
  follow->offset = {1, 2, 3};
  Frame();
  EXPECT_EQ(follow->GetTransform()->GetPosition(), Vector3(31, 42, 3));

  RectTransform* joint = MakeRect(canvas_, "Joint");
  // Far from the child's place, so that keeping the world position would show up as a changed
  // local one.
  joint->SetPosition({200, 200, 0});
  auto* parentJoint = joint->GetSceneObject()->AddComponent<Vantor::View::UIParentJoint>();
  RectTransform* child = MakeRect(canvas_, "Child");
  child->SetLocalPosition({5, 6, 0});
  SetGlobal("joint", engine::Ref<Vantor::View::UIParentJoint>(parentJoint));
  SetGlobal("child", engine::Ref<RectTransform>(child));
  // The index stays 3 although 9 is passed to AddChild: the argument does not overwrite the
  // joint's own index.
  Run("joint.index = 3; joint:AddChild(child, 9); assert(joint.index == 3)");
  EXPECT_EQ(child->GetParent(), joint);
  EXPECT_EQ(child->GetLocalPosition(), Vector3(5, 6, 0)) << "the world position not kept";
}

}  // namespace
}  // namespace view_ui_test
