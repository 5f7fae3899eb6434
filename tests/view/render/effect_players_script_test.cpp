// The effect components as scripts use them: MeshAnimation's fields and plays, and EffectReference's
// template, delay, layer, creation callback, instance, cached animation and children activation.

#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "engine/animation/animation_clip.h"
#include "engine/content/asset_store.h"
#include "lua_runner.h"

namespace effects_test {
namespace {

// Runs Lua scripts against the components built from the effects bundle, with the tests switching
// between script chunks and whole frames. SetUp publishes the spark template and the attack clip
// as Lua globals, so scripts assign them straight to component fields. Names that a chunk sets
// without local, such as clips, ref and shown, stay readable in the next chunk, which lets a later
// run check what a frame changed.
class EffectsScriptTest : public EffectsTest {
 protected:
  // The bundle must be open before Template and LoadAsset can read it, and Lua must be started
  // before its globals are set.
  void SetUp() override {
    EffectsTest::SetUp();
    lua_.Start();
    World().SetLayerName(9, "Effects");
    lua_.Server().SetGlobal("spark", engine::Variant(engine::Ref<engine::Object>(Template("spark"))));
    auto* attack = bundle_->LoadAsset<engine::AnimationClip>("attack", engine::AssetType::AnimationClip);
    lua_.Server().SetGlobal("attack", engine::Variant(engine::Ref<engine::Object>(attack)));
  }
  void TearDown() override { lua_.Stop(); }

  view_render_test::LuaRunner lua_;
};

TEST_F(EffectsScriptTest, AScriptPlaysAModelsClips) {
  lua_.Run(R"lua(
    local hero = SceneObject("hero")
    local player = hero:AddComponent("Animation")
    player:AddClip(attack)
    clips = hero:AddComponent("MeshAnimation")
    assert(clips.isLoop and clips.fps == 30 and clips.frame == 0 and clips.length == 0)
    clips.anim = player
    clips.isLoop = false
    clips.fps, clips.frame, clips.length = 24, 3, 12
    assert(not clips.isLoop and player.wrapMode == Animation.WrapMode.Once)
    assert(clips.anim == player and clips.fps == 24 and clips.frame == 3 and clips.length == 12)
    clips:Awake()
    assert(clips:GetRestTime() == 0)
    clips:Play("attack")
    assert(clips.frame == 0 and clips:GetRestTime() == 1 and player:IsPlaying("attack"))
    clips:RandomFrame()
  )lua");
  // One frame of 0.25 s takes the rest time from 1 to 0.75.
  Frame();
  lua_.Run(R"lua(
    assert(clips:GetRestTime() == 0.75, clips:GetRestTime())
    clips:Stop()
    assert(not clips.anim.isPlaying)
  )lua");
}

// Reading ref.instance makes the object on demand, even under an inactive holder, and fires
// createEvent. Clearing _instance makes the next read create another, so made goes from 1 to 2.
TEST_F(EffectsScriptTest, AScriptPlacesAnEffectFromATemplate) {
  lua_.Run(R"lua(
    holder = SceneObject("holder")
    holder:SetActive(false)
    ref = holder:AddComponent("EffectReference")
    ref.refer = spark
    ref.delay = 0.25
    ref.isForceLayer = true
    ref.layerName = "Effects"
    made = 0
    ref.createEvent = function() made = made + 1 end
    assert(ref.refer == spark and ref.delay == 0.25 and ref.isForceLayer and ref.layerName == "Effects")
    local instance = ref.instance
    assert(made == 1 and ref._instance == instance and instance.layer == 9 and not instance.activeSelf)
    assert(ref.childrenAnimation.transform.parent == instance.transform and ref.childrenAnimator == nil)
    ref:SetChildrenActive(true)
    assert(instance.activeSelf and made == 1)
    ref._instance = nil
    assert(ref.instance ~= instance and made == 2)
    holder:SetActive(true)
    shown = ref._instance
    assert(not shown.activeSelf)
  )lua");
  // The 0.25 s delay is exactly one frame. With made still 2, enabling the holder reused the
  // instance already fetched.
  Frame();
  lua_.Run(R"lua(
    assert(shown.activeSelf and made == 2)
  )lua");
}

}  // namespace
}  // namespace effects_test
