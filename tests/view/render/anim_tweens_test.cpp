// The tweens' properties: what each one writes at a given eased value, clamped or not.

#include <gtest/gtest.h>

#include <string>

#include "anim_test_support.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "view/render/anim_alpha.h"
#include "view/render/anim_scale.h"

namespace anim_test {
namespace {

using Vantor::View::AlphaAnimation;
using Vantor::View::ScaleAnimation;

// A curve that rises above 1: 0 at 0, 1.5 at 0.5, 1 at 1.
engine::AnimationCurve Overshoot() {
  return engine::AnimationCurve({engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1.5f), engine::Keyframe(1, 1)});
}

class TweenFamilyTest : public AnimTest {
 protected:
  engine::SceneObject* UiObject(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* o = engine::RectTransform::CreateObject(World(), name);
    if (parent) o->GetTransform()->SetParent(parent, false);
    return o;
  }
};

TEST_F(TweenFamilyTest, AlphaFadesEveryGraphicBelowItUnclamped) {
  engine::SceneObject* root = UiObject("panel");
  auto* own = root->AddComponent<engine::Image>();
  own->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
  engine::SceneObject* hidden = UiObject("hidden", root->GetTransform());
  auto* child = hidden->AddComponent<engine::Image>();
  hidden->SetActive(false);  // inactive graphics fade too
  auto* fade = root->AddComponent<AlphaAnimation>();
  fade->from = 0;
  fade->to = 1;
  fade->animationCurve = Overshoot();
  fade->Play();
  EXPECT_EQ(fade->sprite().size(), 2u);
  Frame(3);  // the third step shows the curve at 0.5
  EXPECT_FLOAT_EQ(own->GetColor().a, 1.5f);
  EXPECT_FLOAT_EQ(own->GetColor().r, 0.2f);
  EXPECT_FLOAT_EQ(child->GetColor().a, 1.5f);
  Frame(3);
  EXPECT_FLOAT_EQ(own->GetColor().a, 1.0f);
  EXPECT_FALSE(fade->isPlaying());
}

TEST_F(TweenFamilyTest, AlphaDrivesTheCanvasGroupOnItsObjectAndFindsNewGraphicsOnPlay) {
  engine::SceneObject* root = UiObject("page");
  auto* group = root->AddComponent<engine::CanvasGroup>();
  auto* image = root->AddComponent<engine::Image>();
  auto* fade = root->AddComponent<AlphaAnimation>();
  EXPECT_EQ(fade->canvasGroup(), group);
  fade->Play();  // from 1 to 0 by default
  Frame(3);
  EXPECT_NEAR(group->GetAlpha(), 1 - 0.675f, 1e-5f);
  EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);  // the group carries the alpha

  engine::SceneObject* bare = UiObject("bare");
  auto* bareFade = bare->AddComponent<AlphaAnimation>();
  bareFade->Play();
  EXPECT_TRUE(bareFade->sprite().empty());
  auto* late = UiObject("late", bare->GetTransform())->AddComponent<engine::Image>();
  bareFade->Play(0.5f);
  EXPECT_EQ(bareFade->sprite().size(), 1u);
  EXPECT_NEAR(late->GetColor().a, 1 - 0.675f, 1e-5f);
}

TEST_F(TweenFamilyTest, ScaleRunsBetweenItsVectorsAndBackWhenReversed) {
  auto* scale = Add<ScaleAnimation>();
  scale->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  scale->Play();
  EXPECT_EQ(scale->GetTransform()->GetLocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  Frame(5);
  EXPECT_EQ(scale->GetTransform()->GetLocalScale(), engine::Vector3(1, 1, 1));

  scale->isClock = false;
  scale->Play();
  EXPECT_EQ(scale->GetTransform()->GetLocalScale(), engine::Vector3(1, 1, 1));
  Frame(3);  // 1, 0.75, 0.5 of the way
  EXPECT_EQ(scale->GetTransform()->GetLocalScale(), engine::Vector3(0.75f, 0.75f, 0.75f));
  Frame(2);
  EXPECT_EQ(scale->GetTransform()->GetLocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
}


}  // namespace
}  // namespace anim_test
