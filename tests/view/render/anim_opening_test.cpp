// The opening animations: a page fading in whenever it is enabled, a pop-up growing and fading in on
// the scene's first curve, and a pop-up without a curve store.

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "view/render/anim_alpha.h"
#include "view/render/anim_curve_manager.h"
#include "view/render/anim_opening.h"
#include "view/render/anim_scale.h"

namespace anim_test {
namespace {

using Vantor::View::AlphaAnimation;
using Vantor::View::CurveManager;
using Vantor::View::PageAnimation;
using Vantor::View::PopupAnim;
using Vantor::View::ScaleAnimation;

// Checks the components that animate a page or pop-up as it opens, by adding them to fresh UI
// objects and watching the tweens they create. The page shows its first value as soon as it is
// added, while the pop-up sets itself up in its start, so that test runs a frame first. The pop-up
// takes its curve from the scene's CurveManager, which must therefore exist before that frame.
// Switching an object off and on replays its tweens.
TEST_F(AnimTest, APageFadesInOverASecondEachTimeItIsEnabled) {
  engine::SceneObject* page = engine::RectTransform::CreateObject(World(), "page");
  auto* image = page->AddComponent<engine::Image>();
  page->AddComponent<PageAnimation>();
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
  // A fade of 1 s takes five steps, at 0, 0.25, 0.5, 0.75 and 1; the sixth frame is a margin.
  Frame(6);
  EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
  page->SetActive(false);
  page->SetActive(true);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
  EXPECT_TRUE(page->GetComponent<AlphaAnimation>()->isPlaying());
}

TEST_F(AnimTest, APopupGrowsAndFadesInOnTheScenesFirstCurve) {
  auto* store = Add<CurveManager>("curves");
  store->curves = {engine::AnimationCurve::Linear(0, 0, 1, 1)};
  EXPECT_EQ(CurveManager::instance(), store);
  engine::SceneObject* popup = engine::RectTransform::CreateObject(World(), "popup");
  popup->AddComponent<engine::Image>();
  popup->AddComponent<PopupAnim>();
  Frame();  // its start adds and plays both tweens
  auto* group = popup->GetComponent<engine::CanvasGroup>();
  auto* scale = popup->GetComponent<ScaleAnimation>();
  auto* alpha = popup->GetComponent<AlphaAnimation>();
  // The pointers are checked first because the lines below use them.
  ASSERT_TRUE(group && scale && alpha);
  EXPECT_TRUE(scale->isAutoPlay && alpha->isAutoPlay);
  EXPECT_FLOAT_EQ(scale->duration, 0.3f);
  // The fade goes through the group, so the image's own colour is not what changes.
  EXPECT_EQ(alpha->canvasGroup(), group);
  // With a duration of 0.3 s the steps fall at 0, 0.25 and past the end, so three frames are
  // enough.
  Frame(3);
  EXPECT_EQ(popup->GetTransform()->GetLocalScale(), engine::Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);

  popup->SetActive(false);
  popup->SetActive(true);  // both replay
  EXPECT_EQ(popup->GetTransform()->GetLocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);

  store->Destroy();
  EXPECT_EQ(CurveManager::instance(), nullptr);
}

TEST_F(AnimTest, APopupWithoutACurveStoreFailsItsStartClearly) {
  engine::SceneObject* popup = engine::RectTransform::CreateObject(World(), "lonely");
  popup->AddComponent<PopupAnim>();
  Frame();
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "PopupAnim on 'lonely' needs a CurveManager with at least one curve"), 1);
  // The group is added before the curve is looked up and the tweens after it, so a failed start
  // leaves the group without a scale tween.
  EXPECT_NE(popup->GetComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_EQ(popup->GetComponent<ScaleAnimation>(), nullptr);
}

}  // namespace
}  // namespace anim_test
