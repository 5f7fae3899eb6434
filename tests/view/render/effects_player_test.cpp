// The effect players on the packed hero model: the particle player (stop-loop at creation, play once
// with delays not piling up, loop, hide and show, scaling with its ratio rule and the ignored 0), the
// particle renderer's length scale, and the mesh clip animation (play by name, rest time, loop flag,
// the clip's end event ending a pass, materials of the skinned renderers, replay on enable).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_fixture.h"
#include "engine/animation/animation.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/content/data_asset.h"
#include "view/render/hero_animation_data.h"
#include "view/render/mesh_animation.h"
#include "view/render/particle_scale_adjust.h"
#include "view/render/particle_system_player.h"

namespace effects_test {
namespace {

using engine::ParticleSystem;
using Vantor::View::MeshAnimation;
using Vantor::View::ParticleScaleAdjust;
using Vantor::View::ParticleSystemPlayer;

// Instantiates the packed hero and drives its particle player, length scale and mesh clip
// animation through frames of 0.25 s, reading the results from component fields, play records and
// the log. ScaleTest reuses that hero for a table of scale sequences, each row listing the calls
// and the values left after them. Tests that need the hero's clips go through Clips, which assigns
// the clip player first.
class HeroTest : public EffectsTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests use player_ and dust_
  // without checking them again. Passing true lets the search find the system on an inactive child
  // too.
  void SetUp() override {
    EffectsTest::SetUp();
    hero_ = Template("hero")->Instantiate();
    player_ = hero_->GetComponent<ParticleSystemPlayer>();
    ASSERT_NE(player_, nullptr);
    dust_ = hero_->GetComponentInChildren<ParticleSystem>(true);
    ASSERT_NE(dust_, nullptr);
  }
  // Points the mesh animation at the hero's own Animation, the player that Play and Stop work on.
  // With no player set, Play throws, as the statue test further down shows.
  MeshAnimation* Clips() {
    auto* clips = hero_->GetComponent<MeshAnimation>();
    clips->anim = engine::Ref<engine::Animation>(hero_->GetComponent<engine::Animation>());
    return clips;
  }

  engine::SceneObject* hero_ = nullptr;
  ParticleSystemPlayer* player_ = nullptr;
  ParticleSystem* dust_ = nullptr;
};

// No frame has run when the two flags are checked, so they were already cleared while the hero was
// being instantiated. The spark, which has no player, serves as the contrast: its system starts by
// itself.
TEST_F(HeroTest, TheStopLoopPlayerKeepsItsSystemsFromPlayingByThemselves) {
  EXPECT_FALSE(dust_->playOnAwake);
  EXPECT_FALSE(dust_->loop);
  Frame(2);
  EXPECT_TRUE(dust_->Records().empty());

  // Without a player a system plays once, in its first frame.
  engine::SceneObject* spark = Template("spark")->Instantiate();
  auto* flash = spark->GetComponentInChildren<ParticleSystem>();
  Frame(2);
  ASSERT_EQ(flash->Records().size(), 1u);
  EXPECT_TRUE(flash->IsPlaying());
  EXPECT_TRUE(flash->Records()[0].loop);
}

// The gathered delay is 0.2, so each call sets 0.2 + 0.3 = 0.5. Adding to the current delay
// instead would give 0.8 after the second call.
TEST_F(HeroTest, PlayOnceAddsTheDelayToTheGatheredOneEachTime) {
  player_->PlayOnce(0.3f);
  player_->PlayOnce(0.3f);
  EXPECT_FLOAT_EQ(dust_->startDelay, 0.5f);
  // Each PlayOnce leaves a Stop and then a Play, so the second call's pair sits at indices 2 and
  // 3: a system already playing is restarted.
  ASSERT_EQ(dust_->Records().size(), 4u);
  EXPECT_EQ(dust_->Records()[2].kind, ParticleSystem::Record::Kind::Stop);
  EXPECT_EQ(dust_->Records()[3].kind, ParticleSystem::Record::Kind::Play);
  EXPECT_FLOAT_EQ(dust_->Records()[3].startDelay, 0.5f);
  player_->PlayLoop();
  EXPECT_TRUE(dust_->loop);
  EXPECT_TRUE(dust_->IsPlaying());

  // Systems added after the gathering are not seen.
  engine::SceneObject* late = World().CreateObject("late");
  late->GetTransform()->SetParent(hero_->GetTransform());
  auto* added = late->AddComponent<ParticleSystem>();
  player_->PlayOnce(0.0f);
  EXPECT_TRUE(added->Records().empty());
  EXPECT_EQ(player_->Systems().size(), 1u);
}

TEST_F(HeroTest, HideAndShowActOnlyOnAChange) {
  player_->Hide();
  // Hiding twice must not need two shows: the single Show below has to bring the emission back.
  player_->Hide();
  EXPECT_FALSE(dust_->emissionEnabled);
  EXPECT_FALSE(player_->isShow);
  player_->Show();
  EXPECT_TRUE(dust_->emissionEnabled);
  EXPECT_TRUE(player_->isShow);
}

// The calls to make in order, then the values expected after the last one. The starting values
// noted beside the fields belong to the hero's dust system, so changing them in the fixture shifts
// the expectations.
struct ScaleCase {
  const char* name;
  std::vector<float> scales;
  float startSize;      // from 1.5
  float multiplier;     // from 1
  float constantMax;    // from 3
  float currentScale;
  int warnings;
};

class ScaleTest : public HeroTest, public ::testing::WithParamInterface<ScaleCase> {};

// For {2, 1} the ratios are 2 / 1 = 2 and 1 / 2 = 0.5: startSize goes 1.5, 3, 1.5 and constantMax
// 3, 6, 3, while the multiplier is replaced each time and ends at 0.5. Repeating a scale must
// change nothing: for {2, 2} the second ratio is 1, and applying it would set the multiplier to 1
// instead of leaving 2.
TEST_P(ScaleTest, ScalesFollowTheRatioToTheLastScale) {
  const ScaleCase& c = GetParam();
  for (float scale : c.scales) player_->Scale(scale);
  EXPECT_FLOAT_EQ(dust_->startSize, c.startSize);
  EXPECT_FLOAT_EQ(dust_->GetVelocityY().curveMultiplier, c.multiplier);
  EXPECT_FLOAT_EQ(dust_->GetVelocityY().constantMax, c.constantMax);
  EXPECT_FLOAT_EQ(dust_->GetVelocityX().constantMax, 0.0f);
  EXPECT_FLOAT_EQ(player_->currentScale, c.currentScale);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Warning, "ParticleSystemPlayer on 'Hero(Clone)': Scale("), c.warnings);
}

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scales, ScaleTest,
    ::testing::Values(ScaleCase{"TwiceTheSame", {2, 2}, 3.0f, 2.0f, 6.0f, 2.0f, 0},
                      // Back to 1: sizes return, while the multiplier is the last ratio.
                      ScaleCase{"UpAndBack", {2, 1}, 1.5f, 0.5f, 3.0f, 1.0f, 0},
                      // 0 would leave no ratio: ignored, so the next scale still works.
                      ScaleCase{"ZeroIgnored", {0, 2}, 3.0f, 2.0f, 6.0f, 2.0f, 1},
                      // A negative scale follows the rule as it stands.
                      ScaleCase{"Negative", {-1}, -1.5f, -1.0f, -3.0f, -1.0f, 0}),
    [](const ::testing::TestParamInfo<ScaleCase>& p) { return std::string(p.param.name); });

TEST_F(HeroTest, TheLengthScaleFollowsTheWorldScaleOfTheChain) {
  auto* renderer = dust_->GetSceneObject()->GetComponent<engine::ParticleSystemRenderer>();
  EXPECT_FLOAT_EQ(renderer->lengthScale, 0.5f);  // created: 1 x 1 x factor
  hero_->GetTransform()->SetLocalScale(engine::Vector3(4, 1, 1));
  // Only x counts: 4 on the hero times 0.5 here is a world scale of 2, and the factor of 0.5 makes
  // that 1. The 9s would show in the result if another axis were used.
  dust_->GetTransform()->SetLocalScale(engine::Vector3(0.5f, 9, 9));
  Frame();
  EXPECT_FLOAT_EQ(renderer->lengthScale, 1.0f);
  // Without a particle renderer nothing happens.
  auto* bare = World().CreateObject("bare")->AddComponent<ParticleScaleAdjust>();
  Frame();
  EXPECT_FLOAT_EQ(bare->WorldScaleX(), 1.0f);
}

TEST_F(HeroTest, ThePlayedClipsRestTimeAndItsEndEvent) {
  MeshAnimation* clips = Clips();
  EXPECT_EQ(clips->GetRestTime(), 0.0f);
  EXPECT_EQ(clips->GetFps(), 24);
  clips->SetIsLoop(false);
  clips->Play("attack");
  EXPECT_TRUE(clips->IsPlaying());
  EXPECT_EQ(clips->anim->GetWrapMode(), engine::WrapMode::Once);
  Frame();
  EXPECT_FLOAT_EQ(clips->GetRestTime(), 0.75f);
  // These frames bring the play to 1 s, the clip's end. With the loop flag off, the event stops
  // both the component and the Animation under it.
  Frame(3);  // the end event calls EndOneLoop
  EXPECT_FALSE(clips->IsPlaying());
  EXPECT_FALSE(clips->anim->IsPlaying());
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Warning, "has no receiver"), 0);

  clips->SetIsLoop(true);
  clips->Play("attack");
  // Five frames are 1.25 s, past the end of the 1 s clip, so the end event has come up while
  // looping.
  Frame(5);
  EXPECT_TRUE(clips->IsPlaying());  // looping: the event leaves it playing
  EXPECT_TRUE(clips->anim->IsPlaying("attack"));

  // An unknown name also ends the clip that was looping: the current clip becomes null and the
  // Animation stops.
  clips->Play("fly");  // no such clip
  EXPECT_EQ(clips->Current(), nullptr);
  EXPECT_EQ(clips->GetRestTime(), 0.0f);
  EXPECT_FALSE(clips->anim->IsPlaying());
  clips->Stop();
  EXPECT_FALSE(clips->IsPlaying());
}

// Play leaves the first record and enabling again the second, at time 0 although a frame of idle
// had already run. After Stop there is nothing to replay, so the count stays at 2.
TEST_F(HeroTest, EnablingAgainReplaysTheDefaultClipFromItsStart) {
  MeshAnimation* clips = Clips();
  clips->Play("idle");
  Frame();
  hero_->SetActive(false);
  hero_->SetActive(true);
  const auto& records = clips->anim->Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].state, "idle");
  EXPECT_EQ(records[1].time, 0.0f);
  clips->Stop();
  hero_->SetActive(false);
  hero_->SetActive(true);
  EXPECT_EQ(clips->anim->Records().size(), 2u);
}

// Materials puts a copy on the body's renderer and lists that same copy, so changes made through
// the list reach the hero without touching the skin asset.
TEST_F(HeroTest, TheMaterialsAreInstancesOfTheActiveSkinnedRenderers) {
  MeshAnimation* clips = Clips();
  ASSERT_EQ(clips->Materials().size(), 1u);
  auto* body = hero_->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  engine::Material* instance = clips->Materials()[0].Get();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetName(), "skin (Instance)");
  EXPECT_EQ(body->GetSharedMaterial(), instance);
  auto skinned = hero_->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
  ASSERT_EQ(skinned.size(), 2u);
  EXPECT_EQ(skinned[1]->GetSharedMaterial()->GetName(), "skin");  // the inactive cape keeps the shared one
}

// The loop flag can be set with no player because it is kept in the component. Play cannot work
// without one and throws, naming the object.
TEST_F(HeroTest, APlayerlessMeshAnimationFailsClearly) {
  auto* clips = World().CreateObject("statue")->AddComponent<MeshAnimation>();
  clips->SetIsLoop(false);  // only stored
  EXPECT_FALSE(clips->GetIsLoop());
  try {
    clips->Play("attack");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "MeshAnimation on 'statue' has no clip player (anim)");
  }
}

// Needs only the bundle, so it builds on EffectsTest and makes no hero. The size checks guard the
// indexing that follows them.
TEST_F(EffectsTest, HeroModelRecordsLoadAsDataAssetsAndStartEmpty) {
  auto* asset = bundle_->LoadAsset<engine::DataAsset>("hero_frames", engine::AssetType::DataAsset);
  ASSERT_NE(asset, nullptr);
  auto data = asset->As<Vantor::View::HeroAnimationData>();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->allActions.size(), 1u);
  ASSERT_EQ(data->allActions[0]->allFrames.size(), 1u);
  EXPECT_TRUE(data->allActions[0]->allMeshs.empty());
  EXPECT_EQ(data->allActions[0]->allFrames[0]->vertices,
            (std::vector<engine::Vector3>{engine::Vector3(0, 1, 2), engine::Vector3(3, 4, 5)}));
  EXPECT_TRUE(Vantor::View::HeroActionData().allFrames.empty());
}

}  // namespace
}  // namespace effects_test
