// Canvases: the placement of each render mode, scale factors from the scaler, nested canvases, and
// screen points meeting rectangles through each kind of canvas.

#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/kept_canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using engine::CanvasScaler;
using engine::Rect;
using engine::RectTransformUtility;
using RenderMode = Canvas::RenderMode;

// ScreenOf projects a world point to pixels through a camera, so that canvas corners can be
// compared with screen corners.
class CanvasTest : public UiTest {
 protected:
  static Vector2 ScreenOf(const Camera* camera, const Vector3& world) {
    return RectTransformUtility::WorldToScreenPoint(camera, world);
  }
};

// Two-component comparison with a default tolerance of a hundredth of a pixel or canvas unit.
void ExpectNear(const Vector2& actual, const Vector2& expected, const std::string& what, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ": " << engine::ToString(actual);
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ": " << engine::ToString(actual);
}

TEST_F(CanvasTest, AnOverlayCanvasCoversTheScreenInPixelsAndFollowsItsSize) {
  Canvas* canvas = MakeCanvas();
  canvas->SetScaleFactor(2);
  RectTransform* rect = RectTransform::Of(canvas);
  // At scale factor 2 a canvas unit covers two pixels, so 1334 x 750 pixels become 667 x 375
  // units. The pivot is in the centre, which puts the lower left at minus half of each.
  EXPECT_EQ(rect->GetRect(), Rect(-333.5f, -187.5f, 667, 375));
  const auto corners = rect->GetWorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right. For an overlay canvas world units are
  // pixels, so the scale factor does not show here.
  EXPECT_EQ(corners[0], Vector3(0, 0, 0));
  EXPECT_EQ(corners[2], Vector3(1334, 750, 0));
  // A new screen size reaches the canvas in the frame's UI stage.
  World().Facts().screenWidth = 1000;
  Frame();
  // 1000 / 2 = 500 units wide. The position is the centre of the screen in pixels, so its x is
  // also 500.
  EXPECT_EQ(rect->GetRect().size(), Vector2(500, 375));
  EXPECT_EQ(rect->GetPosition(), Vector3(500, 375, 0));
}

TEST_F(CanvasTest, ACameraCanvasFillsTheCamerasViewAtItsPlaneDistance) {
  struct Case {
    const char* name;
    bool orthographic;
    float scaleFactor;
  };
  const std::vector<Case> cases = {{"perspective", false, 1}, {"perspective scaled", false, 1.5f}, {"orthographic", true, 1}};
  for (const Case& c : cases) {
    Camera* camera = MakeCamera({3, 0, -10});
    // The camera is both moved and turned, so a canvas placed along the world axes would miss the
    // screen corners checked below.
    camera->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
    camera->orthographic = c.orthographic;
    Canvas* canvas = MakeCanvas("c", RenderMode::ScreenSpaceCamera, camera);
    canvas->SetPlaneDistance(50);
    canvas->SetScaleFactor(c.scaleFactor);
    RectTransform* rect = RectTransform::Of(canvas);
    // Scaling makes the canvas smaller in its own units: 1334 / 1.5 is about 889.3.
    EXPECT_NEAR(rect->GetRect().width, 1334 / c.scaleFactor, 1e-3f) << c.name;
    const auto corners = rect->GetWorldCorners();
    ExpectNear(ScreenOf(camera, corners[0]), {0, 0}, c.name);
    ExpectNear(ScreenOf(camera, corners[2]), {1334, 750}, c.name);
    // The plane distance is measured along the camera's forward, which is the z of a viewport
    // point.
    EXPECT_NEAR(camera->WorldToViewportPoint(rect->GetPosition()).z, 50, 1e-3f) << c.name;
    // One canvas unit covers scaleFactor pixels.
    const Vector3 oneUnitRight = rect->TransformPoint({1, 0, 0});
    // The canvas centre projects to x = 667, so what is left after subtracting it is the width of
    // one unit in pixels.
    EXPECT_NEAR(ScreenOf(camera, oneUnitRight).x - 667, c.scaleFactor, 1e-2f) << c.name;
    // The canvas follows its camera at the next UI stage.
    camera->GetTransform()->SetPosition({0, 0, 0});
    Frame();
    ExpectNear(ScreenOf(camera, rect->GetWorldCorners()[2]), {1334, 750}, std::string(c.name) + " after a move");
    // Both objects go before the next case, so each case starts with a camera and a canvas of its
    // own.
    World().DestroyImmediate(canvas->GetSceneObject());
    World().DestroyImmediate(camera->GetSceneObject());
  }
}

TEST_F(CanvasTest, AWorldCanvasAndACameraCanvasWithoutCameraAreNotDrivenByTheScreen) {
  Canvas* world = MakeCanvas("world", RenderMode::WorldSpace);
  RectTransform::Of(world)->SetSizeDelta({40, 30});
  world->GetTransform()->SetPosition({1, 2, 3});
  Frame();
  // A frame has passed, so the UI stage had its chance to place the canvas and left its size and
  // position as they were.
  EXPECT_EQ(RectTransform::Of(world)->GetRect().size(), Vector2(40, 30));
  EXPECT_EQ(world->GetTransform()->GetPosition(), Vector3(1, 2, 3));
  // A camera canvas that has lost its camera falls back to the overlay placement.
  Canvas* orphan = MakeCanvas("orphan", RenderMode::ScreenSpaceCamera, nullptr);
  // The overlay placement puts the canvas at the centre of the screen, half of 1334 x 750, and it
  // does so without a frame having to run.
  EXPECT_EQ(orphan->GetTransform()->GetPosition(), Vector3(667, 375, 0));
  EXPECT_EQ(orphan->ScreenCamera(), nullptr);
}

TEST_F(CanvasTest, TheScalerSetsTheScaleFactorFromTheScreen) {
  struct Case {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 screen;
    float factor;
  };
  using Mode = CanvasScaler::ScaleMode;
  using Match = CanvasScaler::ScreenMatchMode;
  // The screen measured against the reference resolution: about 1.754 in width and exactly 1.44 in
  // height.
  const float wide = 2340.0f / 1334.0f, high = 1080.0f / 750.0f;
  // Matching blends the logarithms of the two ratios. At 0.5 that is their geometric mean, about
  // 1.589. On a screen twice as wide and half as high the logarithms cancel and the factor is 1,
  // where a plain average would give 1.25. Expand takes the smaller ratio, so the reference area
  // always fits, and Shrink takes the larger.
  const std::vector<Case> cases = {
      {"constant", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {2340, 1080}, 2},
      {"reference screen", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.3f, {1334, 750}, 1},
      {"match width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {2340, 1080}, wide},
      {"match height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, {2340, 1080}, high},
      {"half way in log space", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {2340, 1080},
       std::sqrt(wide * high)},
      {"twice as wide, half as high", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {2668, 375}, 1},
      {"expand", Mode::ScaleWithScreenSize, Match::Expand, 0, {2340, 1080}, high},
      {"shrink", Mode::ScaleWithScreenSize, Match::Shrink, 0, {2340, 1080}, wide},
  };
  Canvas* canvas = MakeCanvas();
  CanvasScaler* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
  // Counts in the constant pixel size mode alone; the cases that scale with the screen come out
  // without this 2.
  scaler->SetScaleFactor(2);
  scaler->SetReferenceResolution({1334, 750});
  for (const Case& c : cases) {
    World().Facts().screenWidth = static_cast<int>(c.screen.x);
    World().Facts().screenHeight = static_cast<int>(c.screen.y);
    scaler->SetUiScaleMode(c.mode);
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
    // No frame runs between the setters and this check, so the setters themselves have to bring
    // the canvas up to date.
    EXPECT_NEAR(canvas->GetScaleFactor(), c.factor, 1e-4f) << c.name;
    EXPECT_NEAR(RectTransform::Of(canvas)->GetRect().width, c.screen.x / c.factor, 1e-2f) << c.name;
  }
  // A screen change alone reaches the canvas in the next UI stage.
  World().Facts().screenWidth = 1334;
  World().Facts().screenHeight = 750;
  Frame();
  EXPECT_NEAR(canvas->GetScaleFactor(), 1.0f, 1e-5f);
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  // Disabling puts the canvas back to 1, although the constant mode just chosen would have given
  // 2.
  scaler->SetEnabled(false);
  EXPECT_EQ(canvas->GetScaleFactor(), 1.0f);
}

TEST_F(CanvasTest, EachFrameOnlyAnEnabledScalerFollowsTheScreen) {
  auto screenWidth = [this](int width) {
    World().Facts().screenWidth = width;
    World().Facts().screenHeight = 750;
    Frame();
  };
  // With the match at 0 the width alone decides, so the factor is the screen width over 1334: 2668
  // gives 2 and 4002 gives 3.
  auto widthScaler = [](Canvas* canvas) {
    CanvasScaler* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1334, 750});
    scaler->SetMatchWidthOrHeight(0);
    return scaler;
  };
  Canvas* canvas = MakeCanvas();
  CanvasScaler* scaler = widthScaler(canvas);
  screenWidth(2668);
  EXPECT_NEAR(canvas->GetScaleFactor(), 2.0f, 1e-5f);
  scaler->SetEnabled(false);
  screenWidth(4002);
  EXPECT_EQ(canvas->GetScaleFactor(), 1.0f) << "a disabled scaler no longer scales";
  scaler->SetEnabled(true);
  // Enabling applies the current screen at once; no frame has run since the width became 4002.
  EXPECT_NEAR(canvas->GetScaleFactor(), 3.0f, 1e-5f);
  screenWidth(1334);
  EXPECT_NEAR(canvas->GetScaleFactor(), 1.0f, 1e-5f) << "enabled again, it follows the screen";

  // A scaler added while its canvas is inactive follows the screen once both are active.
  Canvas* later = MakeCanvas("later");
  // The scaler is added while its object is inactive, so it has to start following the screen when
  // the object is activated, not when the component is added.
  later->GetSceneObject()->SetActive(false);
  widthScaler(later);
  later->GetSceneObject()->SetActive(true);
  screenWidth(2668);
  EXPECT_NEAR(later->GetScaleFactor(), 2.0f, 1e-5f);
  // A destroyed scaler leaves its canvas alone.
  World().DestroyImmediate(scaler);
  screenWidth(4002);
  EXPECT_NEAR(later->GetScaleFactor(), 3.0f, 1e-5f);
  // The factor stood at 2 while the scaler lived. Destroying the scaler returns it to 1, as
  // disabling does, and the wider screen no longer changes it.
  EXPECT_EQ(canvas->GetScaleFactor(), 1.0f);
}

TEST_F(CanvasTest, NestedCanvasesTakeTheRootsScaleAndOrderUnlessTheyOverrideSorting) {
  Canvas* root = MakeCanvas("root");
  root->SetScaleFactor(1.5f);
  root->SetSortingOrder(4);
  // A canvas on a child object of another canvas is what makes it nested.
  Canvas* nested = MakeRect(root, "panel")->GetSceneObject()->AddComponent<Canvas>();
  nested->SetScaleFactor(3);  // not a root: ignored
  EXPECT_FALSE(nested->IsRootCanvas());
  EXPECT_EQ(nested->RootCanvas(), root);
  // The root's 1.5 wins over the 3 set on the nested canvas, because one scale holds for the whole
  // tree.
  EXPECT_EQ(nested->GetScaleFactor(), 1.5f);
  EXPECT_EQ(nested->GetSortingOrder(), 4);
  EXPECT_EQ(nested->SortingCanvas(), root);
  // With the override on, the nested canvas sorts by itself and its own order replaces the root's
  // 4. The scale is not affected by this switch.
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(9);
  EXPECT_EQ(nested->GetSortingOrder(), 9);
  EXPECT_EQ(nested->SortingCanvas(), nested);
  // A nested canvas is not placed: its rectangle is its own.
  EXPECT_EQ(RectTransform::Of(nested)->GetRect().size(), Vector2(100, 100));
  // Once its root is disabled it is a root itself.
  root->SetEnabled(false);
  // A disabled canvas is passed over in the search for the root, so the nested one finds nothing
  // above it.
  EXPECT_TRUE(nested->IsRootCanvas());
}

// The root is kept between lookups: each change above a canvas must still reach its answer.
TEST_F(CanvasTest, TheRootFollowsEveryChangeAboveTheCanvas) {
  Canvas* first = MakeCanvas("first");
  first->SetScaleFactor(2);
  Canvas* second = MakeCanvas("second");
  second->SetScaleFactor(3);
  Canvas* nested = MakeRect(first, "panel")->GetSceneObject()->AddComponent<Canvas>();
  ASSERT_EQ(nested->RootCanvas(), first);
  EXPECT_EQ(nested->GetScaleFactor(), 2.0f);

  // Moving the canvas to another tree has to drop the kept root; otherwise it would still report
  // the first canvas and its scale of 2.
  nested->GetTransform()->SetParent(second->GetTransform());
  EXPECT_EQ(nested->RootCanvas(), second);
  EXPECT_EQ(nested->GetScaleFactor(), 3.0f);

  // The nested canvas becomes inactive along with its parent and is then moved out from under it,
  // so the change has to be noticed for an inactive canvas too.
  second->GetSceneObject()->SetActive(false);
  nested->GetTransform()->SetParent(first->GetTransform());
  EXPECT_EQ(nested->RootCanvas(), first);
  nested->GetTransform()->SetParent(nullptr);
  EXPECT_TRUE(nested->IsRootCanvas());

  nested->GetTransform()->SetParent(first->GetTransform());
  ASSERT_EQ(nested->RootCanvas(), first);
  World().DestroyImmediate(first);  // the component only: its object stays above
  EXPECT_TRUE(nested->IsRootCanvas());
  // As a root it uses its own scale factor, which was never set and is therefore 1, not the 2 of
  // the destroyed canvas.
  EXPECT_EQ(nested->GetScaleFactor(), 1.0f);
}

// The kept answer of a canvas lookup: looked up again when a version moves or the canvas it kept has
// been destroyed since, and "no canvas" kept like any other answer.
TEST_F(CanvasTest, AKeptCanvasIsLookedUpAgainOnlyWhenItCouldHaveChanged) {
  Canvas* first = MakeCanvas("first");
  Canvas* second = MakeCanvas("second");
  engine::KeptCanvas kept;
  int lookups = 0;
  // Makes a lookup that counts its calls and returns the given canvas, so the test can tell a kept
  // answer from a fresh one.
  auto answer = [&](Canvas* canvas) {
    return [&lookups, canvas] {
      ++lookups;
      return canvas;
    };
  };
  EXPECT_EQ(kept.Get(1, 1, answer(first)), first);
  // Same versions, so the lookup offering the second canvas is not even called.
  EXPECT_EQ(kept.Get(1, 1, answer(second)), first);
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(kept.Get(2, 1, answer(second)), second);
  EXPECT_EQ(kept.Get(2, 2, answer(nullptr)), nullptr);
  // The null kept one line earlier is returned again. If null meant "nothing kept", this would run
  // the lookup and return the first canvas.
  EXPECT_EQ(kept.Get(2, 2, answer(first)), nullptr);
  EXPECT_EQ(lookups, 3);
  EXPECT_EQ(kept.Get(2, 3, answer(second)), second);
  World().DestroyImmediate(second);
  // Both versions are as before, yet the kept canvas is gone, so the lookup runs a fifth time.
  // Without that check a pointer to a destroyed canvas would be returned.
  EXPECT_EQ(kept.Get(2, 3, answer(first)), first);
  EXPECT_EQ(lookups, 5);
}

TEST_F(CanvasTest, AScreenPointReachesALocalPointThroughEachKindOfCanvas) {
  Camera* camera = MakeCamera({0, 0, -10});
  Camera* side = MakeCamera({0, 0, -10}, "side");
  side->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  // Field camera is the one given to the canvas and through the one used for the conversion, null
  // for an overlay. An empty local means the point does not reach the plane.
  struct Case {
    const char* name;
    RenderMode mode;
    Camera* camera;
    Camera* through;
    std::optional<Vector2> local;
  };
  const std::vector<Case> cases = {
      {"overlay", RenderMode::ScreenSpaceOverlay, nullptr, nullptr, Vector2{30, -20}},
      {"camera", RenderMode::ScreenSpaceCamera, camera, camera, Vector2{30, -20}},
      {"world, seen from the front", RenderMode::WorldSpace, camera, camera, Vector2{30, -20}},
      {"world, out of the camera's sight", RenderMode::WorldSpace, side, side, std::nullopt},
  };
  for (const Case& c : cases) {
    Canvas* canvas = MakeCanvas("c", c.mode, c.camera);
    if (c.mode == RenderMode::WorldSpace) {
      // One world unit per pixel at the canvas's distance, centred in the view.
      const float unitsPerPixel = 2 * 100 * std::tan(30 * engine::Mathf::Deg2Rad) / 750;
      // The camera stands at z = -10, so z = 90 is the distance of 100 used in the scale. One unit
      // then covers one pixel, and the world case can share its numbers with the others.
      canvas->GetTransform()->SetPosition({0, 0, 90});
      canvas->GetTransform()->SetLocalScale(Vector3::one * unitsPerPixel);
    }
    RectTransform* button = MakeRect(canvas, "button", {100, 60});
    button->SetAnchoredPosition({200, 100});
    // Measured from the screen centre this is (230, 80). The button's centre is at (200, 100),
    // which leaves the local point (30, -20), inside its half size of 50 x 30.
    const Vector2 screen{667 + 230, 375 + 80};
    const std::optional<Vector2> local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*button, screen, c.through);
    // The side camera looks along +x with its right towards -z. A point right of the screen centre
    // therefore sends a ray towards -z, away from the canvas at z = 90.
    ASSERT_EQ(local.has_value(), c.local.has_value()) << c.name;
    if (local) ExpectNear(*local, *c.local, c.name);
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*button, screen, c.through), c.local.has_value())
        << c.name;
    // 260 - 200 = 60 is beyond the half width of 50, so the point misses the button in every case.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*button, {667 + 260, 375 + 80}, c.through)) << c.name;
    World().DestroyImmediate(canvas->GetSceneObject());
  }
}

TEST_F(CanvasTest, APlaneBehindTheCameraIsNotReached) {
  Camera* camera = MakeCamera({0, 0, 0});
  Canvas* canvas = MakeCanvas("world", RenderMode::WorldSpace, camera);
  canvas->GetTransform()->SetPosition({0, 0, -5});
  // The camera looks along +z and the plane is at z = -5, so the ray through the screen centre
  // would meet it only backwards, which does not count.
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*RectTransform::Of(canvas), {667, 375}, camera));
  // The screen itself reaches any plane that faces it, at whatever depth.
  EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*RectTransform::Of(canvas), {667, 375}, nullptr));
}

}  // namespace
}  // namespace ui_test
