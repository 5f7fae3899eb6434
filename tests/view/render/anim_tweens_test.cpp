// The tweens' properties: what each one writes at a given eased value, clamped or not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "anim_test_support.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "view/render/anim_alpha.h"
#include "view/render/anim_color.h"
#include "view/render/anim_fantasy_line.h"
#include "view/render/anim_group.h"
#include "view/render/anim_line.h"
#include "view/render/anim_rotate.h"
#include "view/render/anim_scale.h"
#include "view/render/anim_shader.h"

namespace anim_test {
namespace {

using Vantor::View::AlphaAnimation;
using Vantor::View::AnimGroup;
using Vantor::View::ColorAnimation;
using Vantor::View::FantasyLineAnimation;
using Vantor::View::LineAnimation;
using Vantor::View::RotateAnimation;
using Vantor::View::RTLineAnimation;
using Vantor::View::ScaleAnimation;
using Vantor::View::ShaderAnimation;
using Vantor::View::ShaderAnimationType;

// A curve that rises above 1: 0 at 0, 1.5 at 0.5, 1 at 1.
engine::AnimationCurve Overshoot() {
  // The key at 0.5 is where the third step of a one-second tween lands (0, 0.25, 0.5), so the peak
  // is sampled exactly. A value of 1.5 tells a tween that clamps from one that doesn't.
  return engine::AnimationCurve({engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1.5f), engine::Keyframe(1, 1)});
}

// Shared by the tests of the single tweens. The expected numbers rely on the tweens' default
// duration of 1 s, which makes the time in seconds equal to the position on the curve.
class TweenFamilyTest : public AnimTest {
 protected:
  // Plays the tween on a linear curve and runs it to the position t (seconds, a multiple of 0.25).
  template <class T>
  void PlayTo(T* tween, float t) {
    tween->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    tween->Play();
    // The extra frame covers the first step, which shows position 0 again: t = 0.5 gives 2 + 1 = 3
    // frames, at 0, 0.25 and 0.5. A tween with a delay would stop short of t.
    Frame(static_cast<int>(t / 0.25f) + 1);
  }
  engine::SceneObject* UiObject(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* o = engine::RectTransform::CreateObject(World(), name);
    if (parent) o->GetTransform()->SetParent(parent, false);
    return o;
  }
};

// With from 0 and to 1 the alpha equals the curve's value, so the overshoot shows up as 1.5 on
// both images. Red is checked as well, since the fade must write the alpha and keep the rest of
// the colour.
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
  // Five steps reach position 1, so the sixth frame in total is slack and the tween has stopped by
  // then.
  Frame(3);
  EXPECT_FLOAT_EQ(own->GetColor().a, 1.0f);
  EXPECT_FALSE(fade->isPlaying());
}

// A CanvasGroup on the tween's own object takes the fade in place of the graphics. At half time
// the default curve gives 0.675, so a fade from 1 to 0 leaves 0.325.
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
  // Playing with nothing to fade is allowed and leaves the list empty.
  EXPECT_TRUE(bareFade->sprite().empty());
  auto* late = UiObject("late", bare->GetTransform())->AddComponent<engine::Image>();
  // Play gathers the graphics again, which is how the image added since the first Play gets in.
  // The argument is the starting position, and its value is written at once, so no frame is needed
  // before the check.
  bareFade->Play(0.5f);
  EXPECT_EQ(bareFade->sprite().size(), 1u);
  EXPECT_NEAR(late->GetColor().a, 1 - 0.675f, 1e-5f);
}

// The vectors are left at their defaults, 0.5 and 1 on every axis. Play writes its starting value
// immediately: 0.5 when running forward, 1 when isClock is false.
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
  // Half way back the scale is 0.5 + 0.5 * 0.5 = 0.75; the two steps after it show 0.25 and 0 of
  // the way.
  Frame(3);  // 1, 0.75, 0.5 of the way
  EXPECT_EQ(scale->GetTransform()->GetLocalScale(), engine::Vector3(0.75f, 0.75f, 0.75f));
  Frame(2);
  EXPECT_EQ(scale->GetTransform()->GetLocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
}


// Differs from the alpha tween in two ways: the eased value is clamped, and inactive graphics are
// left out. Unclamped, 1.5 would have given (1.5, 0.75, 0, 1.5).
TEST_F(TweenFamilyTest, ColorStopsAtItsEndColourWhereTheCurveOvershoots) {
  engine::SceneObject* root = UiObject("label");
  auto* own = root->AddComponent<engine::Image>();
  engine::SceneObject* hidden = UiObject("hidden", root->GetTransform());
  auto* inactive = hidden->AddComponent<engine::Image>();
  hidden->SetActive(false);  // only active graphics are gathered
  // Blue is a colour the tween never produces, so a write to the inactive image would be noticed.
  inactive->SetColor(engine::Color(0, 0, 1, 1));
  auto* color = root->AddComponent<ColorAnimation>();
  color->from = engine::Color(0, 0, 0, 0);
  color->to = engine::Color(1, 0.5f, 0, 1);
  color->animationCurve = Overshoot();
  color->Play();
  Frame(3);  // the curve at 0.5 is 1.5
  EXPECT_EQ(own->GetColor(), engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(inactive->GetColor(), engine::Color(0, 0, 1, 1));
  EXPECT_EQ(color->sprite().size(), 1u);
}

TEST_F(TweenFamilyTest, LineMovesTheLocalPositionAndKeepsOnlyAxesLockedByExactlyOne) {
  auto* line = Add<LineAnimation>();
  line->GetTransform()->SetLocalPosition(engine::Vector3(0, 7, 5));
  line->from = engine::Vector3(0, 0, 0);
  line->to = engine::Vector3(4, 8, 12);
  // A lock value of 0.5 does not hold y, which moves to 4. z is locked by the 1 and keeps its 5,
  // where an unlocked z would be 6. The starting y of 7 plays no part, since from and to are
  // positions and not offsets.
  line->isLockAxes = engine::Vector3(0, 0.5f, 1);
  PlayTo(line, 0.5f);
  EXPECT_EQ(line->GetTransform()->GetLocalPosition(), engine::Vector3(2, 4, 5));
}

TEST_F(TweenFamilyTest, RTLineMovesTheAnchoredPositionAndFailsClearlyWithoutARectangle) {
  engine::SceneObject* ui = UiObject("moving");
  auto* rt = ui->AddComponent<RTLineAnimation>();
  rt->to = engine::Vector3(10, 20, 30);
  // Without the lock x would be 5 at half time. y runs from 0 to 20 and is at 10.
  rt->isLockAxes = engine::Vector3(1, 0, 1);  // x locked at its current 0; z is not tested
  PlayTo(rt, 0.5f);
  EXPECT_EQ(engine::RectTransform::Of(ui)->GetAnchoredPosition(), engine::Vector2(0, 10));

  auto* plain = Add<RTLineAnimation>("plain");
  // With a delay Play has no value to write yet, so the failure comes from the frames. Of the
  // three steps, the one at 0 s is still waiting; those at 0.25 s and 0.5 s each log the error.
  plain->delay = 0.25f;
  plain->Play();
  Frame(3);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error,
                                 "RTLineAnimation on 'plain' needs a UI rectangle (RectTransform)"),
            2);
  EXPECT_TRUE(plain->GetSceneObject()->IsAlive());
}

// The path is 10 long and points along x, so its cosine part is 10 and its sine part 0. Half way,
// the point has gone 5 along the line and is pushed 0.5 * 10 = 5 at right angles to it.
TEST_F(TweenFamilyTest, FantasyLineBulgesSidewaysByTheLineLengthAndFacesItsPath) {
  auto* fantasy = Add<FantasyLineAnimation>();
  fantasy->from = engine::Vector3(0, 0, 0);
  fantasy->to = engine::Vector3(10, 0, 0);
  fantasy->isLockAxes = engine::Vector3(0, 0, 0);
  // The zero tangents make the falling half symmetric, so the curve is exactly 0.25 at 0.75. The
  // angle checked below depends on that value.
  fantasy->fantasyCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(0.5f, 0.5f, 0, 0),
                                                   engine::Keyframe(1, 0, 0, 0)});
  fantasy->IsLineDirection = true;
  PlayTo(fantasy, 0.5f);
  EXPECT_FLOAT_EQ(fantasy->cosResult(), 10.0f);
  EXPECT_NEAR(fantasy->sinResult(), 0.0f, 1e-5f);
  const engine::Vector3 p = fantasy->GetTransform()->GetLocalPosition();
  EXPECT_NEAR(p.x, 5.0f, 1e-4f);
  EXPECT_NEAR(p.y, 5.0f, 1e-4f);  // c = 0.5 times the length, to the left of the travel
  // Over one frame (0.25) the curve falls from 0.5 to 0.25: atan(-1) = -45 degrees.
  const float z = fantasy->GetTransform()->GetLocalEulerAngles().z;
  // Adding 360 before the remainder makes -45 and 315 compare as the same angle.
  EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 315.0f, 1e-3f);
}

TEST_F(TweenFamilyTest, RotateTurnsTheLocalEulerAngles) {
  auto* rotate = Add<RotateAnimation>();
  // from keeps its default, with z at 0, so half of the turn to 90 is 45.
  rotate->to = engine::Vector3(0, 0, 90);
  PlayTo(rotate, 0.5f);
  EXPECT_NEAR(rotate->GetTransform()->GetLocalEulerAngles().z, 45.0f, 1e-3f);
}

struct ShaderCase {
  const char* name;
  ShaderAnimationType type;
  float v;  // the eased value handed in
};

// Runs the test once per ShaderCase, with the world, script state and log capture of the shared
// fixture set up anew for every case.
class ShaderValues : public TweenFamilyTest, public ::testing::WithParamInterface<ShaderCase> {};

TEST_P(ShaderValues, WriteTheClampedPropertyOfTheirMaterial) {
  const ShaderCase& c = GetParam();
  // The asset store owns the material and the tween gets a Ref to it, so the reference stays
  // usable for the checks after Play.
  engine::Material& material = *Keep(std::make_unique<engine::Material>("glow", "FX/Glow"));
  auto* shader = Add<ShaderAnimation>();
  shader->mat = engine::Ref<engine::Material>(&material);
  shader->animationType = c.type;
  shader->shaderName = "_Power";
  shader->fromF = 2;
  shader->toF = 4;
  shader->fromV = engine::Vector3(0, 10, -2);
  shader->toV = engine::Vector3(1, 20, 6);
  // Both keys hold c.v, so the curve is flat and the value Play writes at once is c.v itself. No
  // frame has to run.
  shader->animationCurve = engine::AnimationCurve::Linear(0, c.v, 1, c.v);
  shader->Play();
  // The expected values use the clamped input: 1.5 counts as 1 and gives the float 4, while -0.5
  // counts as 0 and gives the vector (0, 10, -2, 0).
  const float t = std::clamp(c.v, 0.0f, 1.0f);
  switch (c.type) {
    case ShaderAnimationType::Float:
      EXPECT_FLOAT_EQ(material.GetFloat("_Power"), 2 + 2 * t);
      break;
    case ShaderAnimationType::Vector:
      // At 0.5 this is (0.5, 15, 2, 0); the fourth component is written as 0 because the end
      // points have three.
      EXPECT_EQ(material.GetVector("_Power"), engine::Vector4(t, 10 + 10 * t, -2 + 8 * t, 0));
      break;
    case ShaderAnimationType::Color:
      // No colour end points are set above, so this checks the defaults: at 0.5 a mid grey with
      // full alpha, unaffected by the float and vector fields.
      EXPECT_EQ(material.GetColor("_Power"), engine::Color(1 - t, 1 - t, 1 - t, 1));
      break;
  }
}

// Each case's name becomes part of its test's name, so it must be unique and made of letters,
// digits or underscores. Values outside 0 to 1 cover the clamp at both ends.
INSTANTIATE_TEST_SUITE_P(
    Types, ShaderValues,
    ::testing::Values(ShaderCase{"FloatAtZero", ShaderAnimationType::Float, 0}, ShaderCase{"FloatHalf", ShaderAnimationType::Float, 0.5f},
                      ShaderCase{"FloatOvershoot", ShaderAnimationType::Float, 1.5f},
                      ShaderCase{"VectorAtZero", ShaderAnimationType::Vector, 0},
                      ShaderCase{"VectorHalf", ShaderAnimationType::Vector, 0.5f},
                      ShaderCase{"VectorAtOne", ShaderAnimationType::Vector, 1},
                      ShaderCase{"VectorBelowZero", ShaderAnimationType::Vector, -0.5f},
                      ShaderCase{"ColorHalf", ShaderAnimationType::Color, 0.5f}),
    [](const ::testing::TestParamInfo<ShaderCase>& param) { return std::string(param.param.name); });

TEST_F(TweenFamilyTest, AShaderAnimationWithoutAMaterialFailsClearlyEachStep) {
  auto* shader = Add<ShaderAnimation>("bare");
  // Without a delay Play writes its first value itself, so the missing material is met inside this
  // call.
  EXPECT_THROW(shader->Play(), std::runtime_error);  // outside a frame the error reaches the caller
  shader->delay = 0.25f;
  shader->Play();
  Frame(3);
  // The steps at 0.25 s and 0.5 s log one error each; the exception thrown to the caller above is
  // not in the log. A failed step doesn't stop the tween, so it is still playing afterwards.
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "ShaderAnimation on 'bare' has no material (mat)"), 2);
  EXPECT_TRUE(shader->isPlaying());
}

// The group's setters write straight into its members. Revert turns them backward from delay +
// duration = 0.25 + 0.5 = 0.75, and Play sets them forward again from 0, whatever direction they
// had before.
TEST_F(TweenFamilyTest, AGroupRevertsItsMembersThenPlaysThemFromTheStart) {
  auto* group = Add<AnimGroup>("group");
  auto* a = Add<ScaleAnimation>("a");
  auto* b = Add<ScaleAnimation>("b");
  group->anims = {engine::Ref<Vantor::View::TTweenAnimation>(a), engine::Ref<Vantor::View::TTweenAnimation>(b)};
  group->SetDuration(0.5f);
  group->SetDelay(0.25f);
  EXPECT_FLOAT_EQ(b->duration, 0.5f);
  EXPECT_FLOAT_EQ(b->delay, 0.25f);
  group->Revert();
  EXPECT_FALSE(a->isClock);
  EXPECT_FLOAT_EQ(a->fframe, 0.75f);  // backward from the end
  group->Play();
  EXPECT_TRUE(b->isClock);
  EXPECT_FLOAT_EQ(b->fframe, 0.0f);
  group->Stop(0);
  EXPECT_FALSE(a->isPlaying() || b->isPlaying());
  // DestroyImmediate takes effect without a frame, so the group still lists the member when Play
  // meets its dead Ref.
  World().DestroyImmediate(a->GetSceneObject());
  group->Play();  // a destroyed member is skipped
  EXPECT_TRUE(b->isPlaying());
  // A group with no members must accept Play and do nothing.
  Add<AnimGroup>("empty")->Play();
}

}  // namespace
}  // namespace anim_test
