// The scroll view under real drags: content following the pointer, clamped and elastic edges, the
// spring back, inertia and its stop, and the normalized position.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "event_test_support.h"

namespace ui_test {
namespace {

using Movement = engine::ScrollView::MovementType;

// A 200 x 200 view at the screen's centre (667, 375) holding content 600 high, top aligned: the
// content can rise by 400 before its bottom meets the view's.
class ScrollViewTest : public EventTest {
 protected:
  ScrollViewTest() {
    RectTransform* view = MakeRect(canvas_, "View", {200, 200});
    view->GetSceneObject()->AddComponent<engine::Image>();  // what the drag hits
    scroll_ = view->GetSceneObject()->AddComponent<engine::ScrollView>();
    content_ = MakeRect(scroll_, "Content", {0, 600});
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({1, 1});
    content_->SetPivot({0.5f, 1});
    content_->SetAnchoredPosition({0, 0});
    scroll_->SetContent(content_);
    scroll_->horizontal = false;
  }

  float Y() const { return content_->GetAnchoredPosition().y; }

  // Drags vertically from the view's centre by `dy` pixels in four equal moves (the drag begins at
  // the first move, 25 % of the way), then lets go.
  void DragBy(float dy) {
    Input().Drag({667, 375}, {667, 375 + dy}, 4);
    while (Input().HasPending()) Frame();
  }

  engine::ScrollView* scroll_;
  RectTransform* content_;
};

TEST_F(ScrollViewTest, TheContentFollowsThePointerFromWhereTheDragBegan) {
  scroll_->inertia = false;
  struct Case {
    Movement movement;
    float dy;
    float y;
  };
  const std::vector<Case> cases = {
      {Movement::Clamped, 100, 75},       // inside the range
      {Movement::Clamped, -100, 0},       // pulled past the top: stops at it
      {Movement::Clamped, 800, 400},      // pushed past the bottom: stops there
      {Movement::Unrestricted, -100, -75},
      // Elastic past the top: 75 over shows as (1 - 1 / (75 * 0.55 / 200 + 1)) * 200.
      {Movement::Elastic, -100, -(1.0f - 1.0f / (75.0f * 0.55f / 200.0f + 1.0f)) * 200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "movement " << static_cast<int>(c.movement) << ", dy " << c.dy);
    scroll_->movementType = c.movement;
    content_->SetAnchoredPosition({0, 0});
    Input().Drag({667, 375}, {667, 375 + c.dy}, 4);
    // The last move has landed; the release comes a frame later.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(scroll_->IsDragging());
    EXPECT_NEAR(Y(), c.y, 1e-3f);
    Frame();
    EXPECT_FALSE(scroll_->IsDragging());
  }
}

TEST_F(ScrollViewTest, ElasticContentSpringsBackToTheEdgeWithoutPassingIt) {
  scroll_->inertia = false;
  Input().Drag({667, 375}, {667, 275}, 4);
  Frame(5);  // held 75 past the top, which shows as about 34
  ASSERT_LT(Y(), -34.0f);
  std::vector<float> ys;
  for (int i = 0; i < 20; ++i) {
    Frame();
    ys.push_back(Y());
  }
  for (std::size_t i = 1; i < ys.size(); ++i) {
    EXPECT_GE(ys[i], ys[i - 1]);
    EXPECT_LE(ys[i], 1e-4f);  // float rounding at the edge
  }
  EXPECT_NEAR(ys.back(), 0.0f, 1e-2f);
}

TEST_F(ScrollViewTest, InertiaCarriesTheContentOnAndDecelerationStopsIt) {
  // 25 px a frame at 0.25 s frames: 100 units a second when let go; the frame of the release already
  // moves the content on by one decayed step.
  DragBy(100);
  const float decay = std::pow(0.135f, 0.25f);
  EXPECT_NEAR(scroll_->GetVelocity().y, 100.0f * decay, 1e-2f);
  EXPECT_NEAR(Y(), 75.0f + 100.0f * decay * 0.25f, 1e-2f);
  float last = Y();
  float step = 1e9f;
  int moving = 0;
  for (int i = 0; i < 40; ++i) {
    Frame();
    const float moved = Y() - last;
    if (moved == 0.0f) break;
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, step);  // each step shorter: v * 0.135^dt per frame
    step = moved;
    last = Y();
    ++moving;
  }
  EXPECT_GT(moving, 3);
  EXPECT_EQ(scroll_->GetVelocity(), Vector2::zero);

  DragBy(100);
  scroll_->StopMovement();
  const float stopped = Y();
  Frame(3);
  EXPECT_EQ(Y(), stopped);
}

TEST_F(ScrollViewTest, NormalizedPositionRunsFromTheBottomToTheTop) {
  std::vector<Vector2> reported;
  scroll_->GetOnValueChanged()->AddListener([&](Vector2 v) { reported.push_back(v); });
  EXPECT_FLOAT_EQ(scroll_->GetVerticalNormalizedPosition(), 1.0f);
  scroll_->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(Y(), 400.0f, 1e-3f);
  scroll_->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(Y(), 300.0f, 1e-3f);
  Frame();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0].y, 0.25f, 1e-5f);
  // Content no taller than the view reads by which side sticks out.
  content_->SetSizeDelta({0, 100});
  content_->SetAnchoredPosition({0, 0});
  EXPECT_EQ(scroll_->GetVerticalNormalizedPosition(), 0.0f);
}

}  // namespace
}  // namespace ui_test
