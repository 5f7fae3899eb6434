/*
 * Builds small trees of RectTransforms in a test world and checks the layout they give against
 * numbers worked out by hand. Anchors, pivot, size delta and anchored position go in; a rect
 * measured from the object's own pivot and a local position measured from the parent's pivot come
 * out. Later tests then resize, move or reparent an ancestor and read the descendants again, so
 * they cover how a change travels down the tree as well as the arithmetic. The shared fixture
 * supplies a 200 x 100 parent, on which most expected values rest.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/format.h"
#include "engine/core/scene_object.h"
#include "../world_test_support.h"

namespace ui_tween_test {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Counts the dimension-change hooks its object receives, so a test can tell a resize from a mere
// move.
class ResizeCounter final : public engine::Component {
 public:
  int resizes = 0;

 protected:
  void OnRectTransformDimensionsChange() override { ++resizes; }
};

class RectTransformTest : public WorldTest {
 protected:
  // A root panel of 200 x 100 centred on its origin: its rect is (-100, -50, 200, 100).
  RectTransform* MakeParent() {
    RectTransform* parent = RectTransform::Of(RectTransform::CreateObject(World(), "parent"));
    parent->SetSizeDelta({200, 100});
    return parent;
  }
  RectTransform* MakeChild(RectTransform* parent, const std::string& name = "child") {
    return RectTransform::Of(RectTransform::CreateObject(World(), name, parent));
  }
};

// With no parent rectangle the size is the sizeDelta alone, here the default 100 x 100. The rect
// starts at -pivot * size = -0.5 * 100 = -50, and the anchored position becomes the local position
// unchanged.
TEST_F(RectTransformTest, NewRootHasTheDefaultsAndItsSizeDeltaAsSize) {
  RectTransform* rt = RectTransform::Of(RectTransform::CreateObject(World(), "ui"));
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->GetAnchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rt->GetPivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rt->GetRect(), Rect(-50, -50, 100, 100));
  rt->SetAnchoredPosition({7, -3});
  EXPECT_EQ(rt->GetLocalPosition(), Vector3(7, -3, 0));
}

// Inputs of one layout and its two results: `rect` is relative to the child's own pivot, `local`
// is where that pivot sits in the parent's space.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect rect;
  Vector3 local;
};

// Size is the anchor span times the parent's size plus sizeDelta: 1 * 200 - 20 = 180 wide in the
// first case. The pivot's place is the parent's minimum corner, plus the point between the anchors
// that the pivot picks, plus the anchored position: -50 + 0.5 * 100 + 10 = 10 for y in the
// bottom-pivot case.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndPosition) {
  const std::vector<LayoutCase> cases = {
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0, 0}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 20}, {10, 5}, {0, 0, 50, 20}, {-90, -45, 0}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {40, 40}, {-5, -5}, {-40, -40, 40, 40}, {95, 45, 0}},
      {"horizontal stretch, bottom pivot", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {-40, 30}, {0, 10}, {-80, 0, 160, 30}, {0, 10, 0}},
      {"stretch, pivot at a corner", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, {0, -100, 200, 100}, {-100, 50, 0}},
  };
  RectTransform* parent = MakeParent();
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* child = MakeChild(parent);
    child->SetAnchorMin(c.anchorMin);
    child->SetAnchorMax(c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(child->GetRect(), c.rect) << engine::ToString(child->GetRect());
    EXPECT_EQ(child->GetLocalPosition(), c.local) << engine::ToString(child->GetLocalPosition());
  }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform* child = MakeChild(MakeParent());
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  child->SetSizeDelta({0, 0});
  // Moving one corner has to change both sizeDelta and anchored position: here they become (-10,
  // -5) and (5, 2.5), which leaves the upper-right offset at zero.
  child->SetOffsetMin({10, 5});
  EXPECT_EQ(child->GetOffsetMax(), Vector2(0, 0));
  child->SetOffsetMax({-30, -15});
  EXPECT_EQ(child->GetOffsetMin(), Vector2(10, 5));
  EXPECT_EQ(child->GetRect().size(), Vector2(160, 80));
  // The rectangle spans x -90..70 and y -45..35 in the parent.
  EXPECT_EQ(child->GetLocalPosition(), Vector3(-10, -5, 0));
  // The argument is the final width, not a delta. The anchors span the parent's full 200, so
  // sizeDelta.x becomes 50 - 200 = -150.
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_EQ(child->GetRect().width, 50);
  EXPECT_EQ(child->GetSizeDelta().x, -150);
}

TEST_F(RectTransformTest, ParentResizeReachesStretchedChildrenAndMovesPinnedOnes) {
  RectTransform* parent = MakeParent();
  RectTransform* stretched = MakeChild(parent, "stretched");
  stretched->SetAnchorMin({0, 0});
  stretched->SetAnchorMax({1, 1});
  stretched->SetSizeDelta({0, 0});
  RectTransform* pinned = MakeChild(parent, "pinned");
  pinned->SetAnchorMin({1, 1});
  pinned->SetAnchorMax({1, 1});
  // Added only after the anchors and sizes are set, so the counters start at zero and see just the
  // parent's changes below.
  auto* stretchedCounter = stretched->GetSceneObject()->AddComponent<ResizeCounter>();
  auto* pinnedCounter = pinned->GetSceneObject()->AddComponent<ResizeCounter>();
  auto* parentCounter = parent->GetSceneObject()->AddComponent<ResizeCounter>();

  parent->SetSizeDelta({300, 100});
  EXPECT_EQ(parentCounter->resizes, 1);
  EXPECT_EQ(stretchedCounter->resizes, 1);
  EXPECT_EQ(stretched->GetRect(), Rect(-150, -50, 300, 100));
  EXPECT_EQ(pinnedCounter->resizes, 0);
  // The pinned child keeps its own size and so gets no hook, but its anchor corner moves from
  // (100, 50) to (150, 50) and carries it along.
  EXPECT_EQ(pinned->GetLocalPosition(), Vector3(150, 50, 0));
  EXPECT_EQ(pinned->GetAnchoredPosition(), Vector2(0, 0));

  // Moving the parent without resizing it raises nothing.
  parent->SetAnchoredPosition({30, 30});
  EXPECT_EQ(parentCounter->resizes, 1);
  EXPECT_EQ(stretchedCounter->resizes, 1);
}

// Both anchors are at the parent's centre, so the pivot doesn't shift the reference point. Only
// the rect's start changes, from -50 to 0 on each axis.
TEST_F(RectTransformTest, PivotChangeKeepsTheAnchoredPositionAndMovesTheRect) {
  RectTransform* child = MakeChild(MakeParent());
  child->SetAnchoredPosition({10, 0});
  child->SetPivot({0, 0});
  EXPECT_EQ(child->GetAnchoredPosition(), Vector2(10, 0));
  EXPECT_EQ(child->GetRect(), Rect(0, 0, 100, 100));
  EXPECT_EQ(child->GetLocalPosition(), Vector3(10, 0, 0));
}

TEST_F(RectTransformTest, TransformMovesAndReparentingFeedTheAnchoredPosition) {
  RectTransform* parent = MakeParent();
  RectTransform* child = MakeChild(parent);
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({0, 0});
  child->SetAnchoredPosition({5, 5});
  EXPECT_EQ(child->GetLocalPosition(), Vector3(-95, -45, 0));

  // Writing the local position works the layout backwards: the anchor corner is (-100, -50), so
  // the anchored position is -80 + 100 = 20 and -40 + 50 = 10, with z passed through.
  child->SetLocalPosition({-80, -40, 2});
  EXPECT_EQ(child->GetAnchoredPosition(), Vector2(20, 10));
  EXPECT_EQ(child->GetAnchoredPosition3D(), Vector3(20, 10, 2));

  // Under a parent of another size the anchored position is read from the kept local position.
  RectTransform* other = RectTransform::Of(RectTransform::CreateObject(World(), "other"));
  other->SetSizeDelta({400, 400});
  child->SetParent(other, false);
  EXPECT_EQ(child->GetLocalPosition(), Vector3(-80, -40, 2));
  EXPECT_EQ(child->GetAnchoredPosition(), Vector2(120, 160));
  // A resize keeps the anchored position instead, the opposite of the reparenting above: the
  // corner is now (-100, -100), giving -100 + 120 = 20 and -100 + 160 = 60.
  other->SetSizeDelta({200, 200});
  EXPECT_EQ(child->GetLocalPosition(), Vector3(20, 60, 2));
}

TEST_F(RectTransformTest, FindFollowsAPathAndOnlyAnswersRectangles) {
  engine::SceneObject* top = World().CreateObject("UIRoot");
  engine::SceneObject* camera = RectTransform::CreateObject(World(), "camera_2D", top->GetTransform());
  engine::SceneObject* canvas = RectTransform::CreateObject(World(), "CanvasRoot", camera->GetTransform());
  engine::SceneObject* plain = World().CreateObject("Plain");
  plain->GetTransform()->SetParent(camera->GetTransform(), false);

  EXPECT_EQ(RectTransform::Find(*top->GetTransform(), "camera_2D/CanvasRoot"), RectTransform::Of(canvas));
  EXPECT_EQ(RectTransform::Find(*top->GetTransform(), "camera_2D/Plain"), nullptr);
  EXPECT_EQ(RectTransform::Find(*top->GetTransform(), "camera_2D/Missing"), nullptr);
  EXPECT_EQ(RectTransform::Of(top), nullptr);
  // A rectangle under a plain Transform takes its size from its sizeDelta alone.
  EXPECT_EQ(RectTransform::Of(camera)->GetRect(), Rect(-50, -50, 100, 100));
}

TEST_F(RectTransformTest, InsetAndSizeFromAnEdgePinsTheRectangleToThatEdge) {
  struct Case {
    const char* name;
    RectTransform::Edge edge;
    Vector2 pivot;
    Rect rect;  // in the parent's space
  };
  using Edge = RectTransform::Edge;
  // The parent spans (-100, -50) to (100, 50); every case has inset 10 and size 30, the other axis
  // keeps the child's 40 x 20 at the parent's centre.
  const std::vector<Case> cases = {
      {"left", Edge::Left, {0.5f, 0.5f}, Rect(-90, -10, 30, 20)},
      {"right", Edge::Right, {0.5f, 0.5f}, Rect(60, -10, 30, 20)},
      {"top", Edge::Top, {0.5f, 0.5f}, Rect(-20, 10, 40, 30)},
      {"bottom", Edge::Bottom, {0.5f, 0.5f}, Rect(-20, -40, 40, 30)},
      {"left, pivot on the far side", Edge::Left, {1, 0.5f}, Rect(-90, -10, 30, 20)},
      {"top, pivot at the bottom", Edge::Top, {0.5f, 0}, Rect(-20, 10, 40, 30)},
  };
  for (const Case& c : cases) {
    // A new parent for each case, because the end of the loop body widens it.
    RectTransform* parent = MakeParent();
    RectTransform* child = MakeChild(parent);
    child->SetSizeDelta({40, 20});
    child->SetPivot(c.pivot);
    child->SetInsetAndSizeFromParentEdge(c.edge, 10, 30);
    const Rect local = child->GetRect();
    // The rect is relative to the child's pivot, so adding the local position brings its
    // lower-left corner into the parent's space, where cases with different pivots can be
    // compared.
    const Vector3 min = child->GetLocalPosition() + Vector3(local.xMin(), local.yMin(), 0);
    EXPECT_EQ(Rect(min.x, min.y, local.width, local.height), c.rect) << c.name;
    EXPECT_EQ(child->GetPivot(), c.pivot) << c.name;
    // Pinned: a parent twice as wide keeps the child against the same edge.
    parent->SetSizeDelta({400, 100});
    // Widening from 200 to 400 moves the left edge from -100 to -200 and the right edge from 100
    // to 200. For top and bottom the child stays centred in x, so nothing shifts.
    const float shift = c.edge == Edge::Left ? -100.0f : (c.edge == Edge::Right ? 100.0f : 0.0f);
    EXPECT_EQ(child->GetLocalPosition().x + local.xMin(), c.rect.x + shift) << c.name;
  }
}

}  // namespace
}  // namespace ui_tween_test

namespace ui_tween_test {
namespace {

// Rectangles and inverse matrices are kept between reads: every change that can alter them must show
// at the next read, deep in the tree, for inactive objects and across parent changes.
TEST_F(RectTransformTest, KeptRectanglesAndMatricesFollowEveryChangeAbove) {
  RectTransform* outer = MakeParent();
  RectTransform* middle = MakeChild(outer, "middle");
  middle->SetAnchorMin({0, 0});
  middle->SetAnchorMax({1, 1});
  middle->SetSizeDelta({0, 0});
  RectTransform* leaf = MakeChild(middle, "leaf");
  leaf->SetAnchorMin({0, 0});
  leaf->SetAnchorMax({0.5f, 1});
  leaf->SetSizeDelta({0, 0});
  // This read matters beyond its value: it makes sure a rectangle has already been computed before
  // the ancestors change.
  ASSERT_EQ(leaf->GetRect(), Rect(-50, -50, 100, 100));

  outer->SetSizeDelta({400, 60});  // two levels up
  EXPECT_EQ(leaf->GetRect(), Rect(-100, -30, 200, 60));

  leaf->GetSceneObject()->SetActive(false);
  RectTransform* other = MakeParent();
  other->SetSizeDelta({80, 20});
  leaf->SetParent(other, false);  // an inactive object gets no hooks: the hierarchy version tells
  EXPECT_EQ(leaf->GetRect(), Rect(-20, -10, 40, 20));
  leaf->SetParent(nullptr, false);
  // Without a parent the anchor span counts for nothing, and the zero sizeDelta leaves an empty
  // rect.
  EXPECT_EQ(leaf->GetRect(), Rect::zero);

  const engine::Matrix4x4 before = middle->GetCachedWorldToLocalMatrix();
  outer->SetLocalPosition({10, 20, 0});
  EXPECT_EQ(middle->GetCachedWorldToLocalMatrix(), middle->GetWorldToLocalMatrix());
  // Guards against both matrix reads agreeing on the same outdated value.
  EXPECT_NE(middle->GetCachedWorldToLocalMatrix(), before);
  EXPECT_EQ(middle->InverseTransformPoint({10, 20, 0}), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace ui_tween_test
