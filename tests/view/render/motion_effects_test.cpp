// The motion and material effect components on their own objects: the sine sway by unscaled time, the
// steady spin, the orbit about a target (up before right), the texture scroll and the shadow height
// by game time, the press markers and their pool, and the animator's clip speed.

#include <gtest/gtest.h>

#include <cmath>

#include "effects_test_support.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "view/render/animation_clip_rate_setting.h"
#include "view/render/material_effects.h"
#include "view/render/motion_effects.h"
#include "view/render/mouse_effect.h"

namespace effects_test {
namespace {

using namespace Vantor::View;

// Adds each component to a fresh object, steps the World with Frame and compares the transform,
// material or pool with values worked out by hand. A frame lasts 1/30 s, so the frame counts are
// the clock: Frame(15) is half a second and a rate of 90 degrees a second gives 3 degrees per
// frame. Several components take their base position, angle or material while being added, so the
// tests place the object first and call AddComponent afterwards. Fields set after that call take
// effect from the next frame.
constexpr float kPi = 3.14159265358979f;

// Checks each axis on its own with an absolute tolerance, so a failure tells which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MotionTest : public EffectsTest {};

// All three cases share one base and one offset and differ only in how the sum is applied. In
// local mode (1, 2, 3) plus (0, 1, 0) is written as a local position, and the holder at height 5
// lifts it to (1, 8, 3). When following, the leader's (10, 0, 0) is added to the world result,
// giving (11, 3, 3).
TEST_F(MotionTest, TheSwayPeaksAtHalfASecondOfUnscaledTimeInEachMode) {
  SceneObject* leader = World().CreateObject("Leader");
  leader->GetTransform()->SetPosition({10, 0, 0});
  SceneObject* holder = World().CreateObject("Holder");
  holder->GetTransform()->SetPosition({0, 5, 0});
  const struct {
    const char* what;
    bool local, follow;
    Vector3 peak;  // at t = 0.5 s; the base (1, 2, 3) is a world position taken when created
  } cases[] = {
      {"world", false, false, {1, 3, 3}},
      {"local: the world base written as a local position", true, false, {1, 8, 3}},
      {"world, following the leader", false, true, {11, 3, 3}},
  };
  std::vector<ObjectTransformAnimation*> anims;
  for (const auto& c : cases) {
    SceneObject* object = World().CreateObject(c.what);
    object->GetTransform()->SetParent(holder->GetTransform());
    // Must come before AddComponent, because the sway takes its base from the world position at
    // that moment.
    object->GetTransform()->SetPosition({1, 2, 3});
    auto* anim = object->AddComponent<ObjectTransformAnimation>();
    // With a speed of pi the offset is sin(pi * t): 1 at half a second and 0 again at one second.
    anim->Speed = kPi;
    anim->Amplitude = 1;
    anim->LocalPos = c.local;
    anim->IsFollowTarget = c.follow;
    anim->FollowTarget = engine::Ref<engine::Transform>(leader->GetTransform());
    anims.push_back(anim);
  }
  // Scaled time would have reached only 0.125 s after 15 frames, an offset of about 0.38 instead
  // of 1.
  World().GetTime().SetTimeScale(0.25f);  // neither scaled nor paused
  Frame(15);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    ExpectNear(anims[i]->GetTransform()->GetPosition(), cases[i].peak);
    // The stored offset is the bare sway, the same in every mode, without base, holder or leader.
    ExpectNear(anims[i]->mDeltaPos, {0, 1, 0});
  }
  Frame(15);  // t = 1 s: back at the base
  ExpectNear(anims[0]->GetTransform()->GetPosition(), {1, 2, 3});
}

TEST_F(MotionTest, TheRotationSwayAndAMissingTransform) {
  SceneObject* object = World().CreateObject("Flag");
  object->GetTransform()->SetEulerAngles({0, 40, 0});
  SceneObject* other = World().CreateObject("Pole");
  auto* anim = object->AddComponent<ObjectTransformAnimation>();
  anim->RotEnable = true;
  anim->RotSpeed = kPi;
  anim->RotAmplitude = 30;
  anim->Y = false;
  // Half a second at pi per second is the peak again: 40 + 30 * sin(pi / 2) = 70 degrees.
  Frame(15);
  ExpectNear(object->GetTransform()->GetEulerAngles(), {0, 70, 0}, 1e-3f);

  // Moving another transform, which then goes: the sway just stops.
  auto* moved = other->AddComponent<ObjectTransformAnimation>();
  // The component lives on the pole and outlives the flag it moves, so its reference goes dead
  // while it is still being updated. The next frame must pass without logging an error.
  moved->trans = engine::Ref<engine::Transform>(object->GetTransform());
  World().DestroyImmediate(object);
  Frame();
  EXPECT_EQ(log_.CountErrors(), 0u);
}

TEST_F(MotionTest, RotateSpinsAHundredDegreesASecondFromItsStart) {
  SceneObject* object = World().CreateObject("Wheel");
  object->GetTransform()->SetEulerAngles({0, 10, 0});
  auto* spin = object->AddComponent<Rotate>();
  Frame(3);
  // Three frames are 0.1 s, so 10 + 100 * 0.1 = 20.
  EXPECT_NEAR(spin->angle.y, 20, 1e-3f);
  // Its base is its own angle, so a turn by other code is overwritten.
  object->GetTransform()->SetEulerAngles({0, 200, 0});
  // Another 0.9 s adds 90 degrees to the kept angle of 20, giving 110. Reading the angle back from
  // the transform would have given 290.
  Frame(27);
  EXPECT_NEAR(spin->angle.y, 110, 1e-3f);
  ExpectNear(object->GetTransform()->GetEulerAngles(), {0, 110, 0}, 1e-3f);
}

TEST_F(MotionTest, AnOrbitTurnsAboutUpBeforeRightAndHonoursItsOwnFlags) {
  SceneObject* hub = World().CreateObject("Hub");
  hub->GetTransform()->SetPosition({0, 0, 0});
  const struct {
    const char* what;
    bool y, x, enabled, target;
  } cases[] = {{"up then right", true, true, true, true},
               {"its own flag off", true, true, false, true},
               {"no target", true, true, true, false}};
  std::vector<RotateAxisAnimation*> orbits;
  for (const auto& c : cases) {
    SceneObject* moon = World().CreateObject(c.what);
    moon->GetTransform()->SetPosition({1, 0, 0});
    auto* orbit = moon->AddComponent<RotateAxisAnimation>();
    orbit->y = c.y;
    orbit->x = c.x;
    // This is the component's own field, apart from the engine's enabled state: the check below
    // finds IsEnabled still true while the orbit stands still.
    orbit->enabled = c.enabled;
    orbit->RotationFactor = 90;
    if (c.target) orbit->Target = engine::Ref<engine::Transform>(hub->GetTransform());
    orbits.push_back(orbit);
  }
  Frame();  // 3 degrees about each axis
  const engine::Quaternion up = engine::Quaternion::AngleAxis(3, Vector3::up);
  const engine::Quaternion right = engine::Quaternion::AngleAxis(3, Vector3::right);
  const Vector3 upFirst = right * (up * Vector3(1, 0, 0));
  const Vector3 rightFirst = up * (right * Vector3(1, 0, 0));
  // Guards the test itself. The two orders differ by about sin(3°) squared, roughly 0.0027 in y,
  // far above the 1e-5 tolerance used below, so a swapped order cannot pass unnoticed.
  ASSERT_GT((upFirst - rightFirst).sqrMagnitude(), 1e-8f);  // the order shows
  ExpectNear(orbits[0]->GetTransform()->GetPosition(), upFirst, 1e-5f);
  EXPECT_TRUE(orbits[1]->IsEnabled());
  ExpectNear(orbits[1]->GetTransform()->GetPosition(), {1, 0, 0});
  ExpectNear(orbits[2]->GetTransform()->GetPosition(), {1, 0, 0});
}

// The hub's local and world positions differ by 10 in x, and the moon's up differs from the
// world's, so taking the wrong centre or the wrong axis moves the moon somewhere clearly
// different.
TEST_F(MotionTest, ALocalOrbitTurnsAboutTheTargetsLocalPositionOnItsOwnAxes) {
  SceneObject* parent = World().CreateObject("Base");
  parent->GetTransform()->SetPosition({10, 0, 0});
  SceneObject* hub = World().CreateObject("Hub");
  hub->GetTransform()->SetParent(parent->GetTransform(), false);  // local (0, 0, 0), world (10, 0, 0)
  SceneObject* moon = World().CreateObject("Moon");
  moon->GetTransform()->SetPosition({0, 0, 1});
  moon->GetTransform()->SetEulerAngles({0, 0, 90});  // its own up lies along the world's x
  auto* orbit = moon->AddComponent<RotateAxisAnimation>();
  orbit->Target = engine::Ref<engine::Transform>(hub->GetTransform());
  orbit->local = true;
  orbit->RotationFactor = 90;
  // Read before the frame, so that the expected turn uses the axis as it stood before the orbit
  // ran.
  const Vector3 ownUp = moon->GetTransform()->Up();
  Frame();
  // About (0, 0, 0), not the hub's world position (10, 0, 0).
  const Vector3 expected = engine::Quaternion::AngleAxis(3, ownUp) * Vector3(0, 0, 1);
  ExpectNear(moon->GetTransform()->GetPosition(), expected, 1e-5f);
}

TEST_F(MotionTest, TheTextureScrollsByGameTimeOnTheInstanceMaterial) {
  Material* shared = MakeMaterial("Water");
  MeshRenderer* renderer = MakeRenderer("Water", MakeMesh("q", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}), shared);
  // Puts the World's clock 0.1 s ahead of the component. Scrolling by the World's total time would
  // give 0.5 * 2.1 = 1.05 below instead of 1.
  Frame(3);  // started later than the World
  auto* scroll = renderer->GetSceneObject()->AddComponent<UVAnimation>();
  scroll->uSpeed = 0.5f;
  ASSERT_TRUE(scroll->mat);
  // The scroll works on an instance, so other users of the shared material keep their offset; the
  // HasProperty check below confirms it.
  EXPECT_NE(scroll->mat.Get(), shared);
  Frame(60);
  const engine::Vector4 st = scroll->mat->GetVector("_MainTex_ST");
  // 60 frames are 2 s, and 0.5 * 2 = 1. The offset is not wrapped back to 0 on reaching a whole
  // texture.
  EXPECT_NEAR(st.z, 1.0f, 1e-4f);
  EXPECT_EQ(st.w, 0.0f);
  EXPECT_EQ(st.x, 1.0f);  // the scale kept
  EXPECT_FALSE(shared->HasProperty("_MainTex_ST"));

  World().GetTime().SetTimeScale(0);  // paused game time: the offset stays
  // A second of unscaled time would have pushed the offset on to 1.5.
  Frame(30);
  EXPECT_NEAR(scroll->mat->GetVector("_MainTex_ST").z, 1.0f, 1e-4f);

  // Without a renderer nothing happens.
  auto* bare = World().CreateObject("Bare")->AddComponent<UVAnimation>();
  Frame();
  EXPECT_FALSE(bare->mat);
}

TEST_F(MotionTest, TheShadowHeightFollowsTheObjectsHeight) {
  MeshRenderer* renderer = MakeRenderer("Shadow", MakeMesh("q", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}), MakeMaterial("Shadow"));
  renderer->GetTransform()->SetPosition({0, 2, 0});
  auto* adjust = renderer->GetSceneObject()->AddComponent<ShadowHeightAdjust>();
  adjust->AdjustHeight = 0.5f;
  EXPECT_FLOAT_EQ(adjust->Mat->GetFloat("_groundHeight"), 2.0f);  // written when created, before the offset was set
  Frame();
  // Height 2 plus the offset 0.5. The value is worked out anew in the frame, so both a changed
  // offset and a moved object are picked up.
  EXPECT_FLOAT_EQ(adjust->Mat->GetFloat("_groundHeight"), 2.5f);
  renderer->GetTransform()->SetPosition({0, 3, 0});
  Frame();
  EXPECT_FLOAT_EQ(adjust->Mat->GetFloat("_groundHeight"), 3.5f);
  // The renderer must draw with the very material the component writes to, or the new height would
  // never show.
  EXPECT_EQ(renderer->GetSharedMaterial(), adjust->Mat.Get());
}

TEST_F(MotionTest, EachPressShowsItsOwnMarkerForHalfASecond) {
  SceneObject* screen = engine::RectTransform::CreateObject(World(), "Screen");
  screen->AddComponent<engine::Canvas>();
  SceneObject* marker = engine::RectTransform::CreateObject(World(), "Marker", screen->GetTransform());
  marker->SetActive(false);
  auto* effect = screen->AddComponent<MouseEffect>();
  effect->follow = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(marker));
  ASSERT_TRUE(effect->canvas);
  Frame();

  // Counts active markers only; the pool's list also holds the hidden ones waiting for reuse.
  auto shown = [&] {
    int n = 0;
    for (const auto& m : effect->pool->all()) n += (m && m->GetSceneObject()->ActiveSelf()) ? 1 : 0;
    return n;
  };
  engine::Input::Tap({50, 30});
  Frame();  // the press
  ASSERT_EQ(effect->pool->all().size(), 1u);
  // The expected place is the press converted into the screen rectangle's own coordinates, which
  // match the marker's anchored position because the marker is parented to that rectangle.
  const auto point = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *engine::RectTransform::Of(screen), {50, 30}, nullptr);
  ASSERT_TRUE(point);
  EXPECT_EQ(effect->pool->all()[0]->GetAnchoredPosition(), *point);
  EXPECT_EQ(effect->pool->all()[0]->GetParent(), screen->GetTransform());
  Frame(5);
  engine::Input::Tap({150, 70});
  Frame();  // 0.2 s after the first
  EXPECT_EQ(shown(), 2);
  // The first marker is now 6 + 9 = 15 frames old, exactly 0.5 s, and goes. The second is 9 frames
  // old, 0.3 s, and stays until the six frames that follow.
  Frame(9);  // the first one's 0.5 s have passed
  EXPECT_EQ(shown(), 1);
  Frame(6);
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(effect->pool->FreeCount(), 2u);

  // A later press takes a marker from the pool.
  engine::Input::Tap({20, 20});
  Frame();
  EXPECT_EQ(shown(), 1);
  // Still two: a free marker was shown again and no third was made.
  EXPECT_EQ(effect->pool->all().size(), 2u);
  EXPECT_FALSE(marker->ActiveSelf());  // the template itself never shows
}

TEST_F(MotionTest, TheClipRateSettingGivesItsAnimatorSpeedAndState) {
  SceneObject* hero = World().CreateObject("Hero");
  auto* animator = hero->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, true);
  animator->AddState("Run", 0.5f, true);
  auto* setting = hero->AddComponent<AnimationClipRateSetting>();
  setting->FrameRate = 2;
  setting->AnimClipName = "Run";
  Frame();
  EXPECT_EQ(setting->Anim.Get(), animator);
  EXPECT_EQ(animator->GetSpeed(), 2.0f);
  ASSERT_FALSE(animator->Records().empty());
  // Idle was added first, so Run as the last record shows that the state came from AnimClipName.
  EXPECT_EQ(animator->Records().back().state, "Run");

  World().CreateObject("Statue")->AddComponent<AnimationClipRateSetting>();
  Frame();
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "AnimationClipRateSetting on 'Statue' has no animator"), 1);
}

}  // namespace
}  // namespace effects_test
