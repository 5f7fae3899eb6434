// Click-triggered animations and sounds driven by injected taps, and the spinner's spins, from Lua as
// scripts start them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_store.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "platform/audio_manager.h"
#include "platform/audio_prefabs.h"
#include "view/ui/play_animation.h"
#include "view/ui/play_animator.h"
#include "view/ui/play_sound.h"
#include "view/ui/rotate_around.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using Vantor::View::PlayAnimation;
using Vantor::View::PlayAnimator;
using Vantor::View::PlaySound;
using Vantor::View::RotateAround;

const Vector2 kTapPoint{200, 140};

class ClickAnimationTest : public ViewUiTest {
 protected:
  // A tap target under a "door" that holds the clip; its button (a child) gates it when present.
  engine::SceneObject* MakeDoor(bool withButton) {
    engine::SceneObject* door = MakeRect(canvas_, "door", Vector2{400, 300})->GetSceneObject();
    engine::Image* target = MakeTarget("knob", engine::Rect{100, 90, 200, 100}, door->GetComponent<RectTransform>());
    if (withButton) MakeRect(target, "knobButton", Vector2{10, 10})->GetSceneObject()->AddComponent<engine::Button>();
    return target->GetSceneObject();
  }
  void Tap() {
    engine::Input::Tap(kTapPoint);
    RunInput();
  }
};

TEST_F(ClickAnimationTest, PlayAnimationPlaysOnItsTriggerWhileInteractable) {
  engine::SceneObject* knob = MakeDoor(true);
  auto* animation = knob->GetTransform()->GetParent()->GetSceneObject()->AddComponent<engine::Animation>();
  animation->SetClip(engine::AssetStore::Instance().Adopt(
      std::make_unique<engine::AnimationClip>("open", engine::AnimationClipData{2.0f, engine::WrapMode::Once})));
  knob->AddComponent<PlayAnimation>();
  Frame();
  struct Case {
    const char* setup;  // Lua run before the tap
    std::size_t plays;  // Play records after it
  };
  const Case cases[] = {
      {"pa.trigger = PlayAnimation.Trigger.OnClick", 1},
      {"pa.trigger = PlayAnimation.Trigger.OnUp", 1},
      {"pa.trigger = PlayAnimation.Trigger.OnDown; pa.direction = AnimationDirection.Reverse", 1},
      {"pa.selectable.interactable = false", 0},  // a button that is not interactable gates every kind
      {"pa.selectable = nil", 1},                 // without a selectable it always plays
  };
  Run(R"lua(
    pa = Vantor.Utils.LuaHelper.GetComponent(Vantor.Utils.LuaHelper.Find("knob"), "PlayAnimation")
    assert(pa.animation1 ~= nil and pa.selectable ~= nil and pa:CheckInteractable())
  )lua");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    const std::size_t before = animation->Records().size();
    Run(c.setup);
    Tap();
    std::size_t plays = 0;
    for (std::size_t i = before; i < animation->Records().size(); ++i)
      plays += animation->Records()[i].kind == engine::Animation::Record::Kind::Play;
    EXPECT_EQ(plays, c.plays);
  }
  // The reverse direction plays from the end.
  EXPECT_FLOAT_EQ(animation->GetState("open")->GetSpeed(), -1.0f);
  // Play by hand and pointer events handed on by a script, as scripts call them.
  Run("pa.direction = AnimationDirection.Forward; pa:Play(AnimationDirection.Forward)");
  EXPECT_FLOAT_EQ(animation->GetState("open")->GetSpeed(), 1.0f);
  const std::size_t before = animation->Records().size();
  Run(R"lua(
    local e = PointerEventData(EventSystem.current)
    pa.trigger = PlayAnimation.Trigger.OnUp
    pa.direction = AnimationDirection.Reverse
    pa:OnPointerDown(e); pa:OnPointerClick(e)  -- not its trigger
    pa:OnPointerUp(e)
  )lua");
  EXPECT_EQ(animation->Records().size(), before + 2);  // one play, sampled at once
  EXPECT_FLOAT_EQ(animation->GetState("open")->GetSpeed(), -1.0f);
}

TEST_F(ClickAnimationTest, PlayAnimatorPlaysItsStateOnPressOnly) {
  engine::SceneObject* knob = MakeDoor(false);
  auto* animator = knob->GetTransform()->GetParent()->GetSceneObject()->AddComponent<engine::Animator>();
  animator->AddState("idle", 1.0f);
  animator->AddState("open", 2.0f);
  knob->AddComponent<PlayAnimator>();
  Frame();
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    pa = H.GetComponent(H.Find("knob"), "PlayAnimator")
    assert(pa.animator ~= nil and pa.selectable == nil and pa:CheckInteractable())
    pa.trigger = PlayAnimation.Trigger.OnDown
    pa.stateName = "open"
  )lua");
  const std::size_t before = animator->Records().size();
  engine::Input::PushTouch(0, engine::TouchPhase::Began, kTapPoint);
  RunInput();
  ASSERT_EQ(animator->Records().size(), before + 1);
  EXPECT_EQ(animator->Records().back().state, "open");
  engine::Input::PushTouch(0, engine::TouchPhase::Ended, kTapPoint);  // release and click: not its trigger
  RunInput();
  EXPECT_EQ(animator->Records().size(), before + 1);
  Run("pa.stateName = 'idle'; pa:Play(AnimationDirection.Toggle)");
  EXPECT_EQ(animator->Records().back().state, "idle");
  Run(R"lua(
    local e = PointerEventData(EventSystem.current)
    pa.stateName = "open"
    pa:OnPointerUp(e); pa:OnPointerClick(e)
    assert(pa.trigger == PlayAnimation.Trigger.OnDown and pa.direction == AnimationDirection.Forward)
    pa:OnPointerDown(e)
  )lua");
  EXPECT_EQ(animator->Records().back().state, "open");
}

// An audio manager with one effect source (index 0) and the clips "tap" and "locked".
class PlaySoundTest : public ClickAnimationTest {
 protected:
  PlaySoundTest() {
    World().CreateObject("AudioManager")->AddComponent<Vantor::Platform::AudioManager>()->effectIndex = 0;
    engine::SceneObject* sourceObject = World().CreateObject("effects");
    effects_ = sourceObject->AddComponent<engine::AudioSource>();
    sourceObject->AddComponent<Vantor::Platform::AudioSourcePrefab>();
    auto* clips = World().CreateObject("clips")->AddComponent<Vantor::Platform::AudioClipPrefab>();
    for (const char* name : {"tap", "locked"})
      clips->audioClips.emplace_back(engine::AssetStore::Instance().Adopt(
          std::make_unique<engine::AudioClip>(name, engine::AudioClipData{1, 100, 100, {}})));
    Frame();
  }
  // The clip names played since the last call.
  std::string Played() {
    std::string names;
    for (std::size_t i = seen_; i < effects_->PlayLog().size(); ++i) names += effects_->PlayLog()[i].clipName + ";";
    seen_ = effects_->PlayLog().size();
    return names;
  }
  engine::AudioSource* effects_ = nullptr;
  std::size_t seen_ = 0;
};

TEST_F(PlaySoundTest, TriggersPickTheClipAndTheStoredSwitchSetsTheVolume) {
  engine::SceneObject* knob = MakeDoor(false);
  auto* button = knob->AddComponent<engine::Button>();
  knob->AddComponent<PlaySound>();
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    ps = H.GetComponent(H.Find("knob"), "PlaySound")
    assert(ps.btn ~= nil and ps.volume == 1 and ps.pitch == 1)
    ps.audioClip, ps.audioClipDisabled = "tap", "locked"
  )lua");
  struct Case {
    const char* setup;
    bool interactable;
    const char* played;
  };
  const Case cases[] = {
      {"ps.trigger = PlaySound.Trigger.OnClick", true, "tap;"},
      {"ps.trigger = PlaySound.Trigger.OnClick", false, "locked;"},  // a disabled button's clip
      {"ps.audioClipDisabled = ''", false, "tap;"},                   // none set: the normal clip
      {"ps.trigger = PlaySound.Trigger.OnDown", true, "tap;"},
      {"ps.trigger = PlaySound.Trigger.OnEnable", true, ""},          // taps play nothing then
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    Run(c.setup);
    button->SetInteractable(c.interactable);
    Tap();
    EXPECT_EQ(Played(), c.played);
  }
  // Enabling takes the stored switch as the volume before it plays.
  World().Prefs().SetInt("playerPrefsSound", 0);
  Run("ps.volume = 0.5; ps.enabled = false; ps.enabled = true");
  EXPECT_EQ(Eval("ps.volume"), "0");
  Run("ps.trigger = PlaySound.Trigger.OnDisable; ps.enabled = false");
  EXPECT_EQ(Played(), "");  // switched off: the manager plays nothing at volume 0
  World().Prefs().SetInt("playerPrefsSound", 1);
  Run("ps.enabled = true; ps.volume = 0.5; ps:Play(); ps:PlayEffect('locked')");
  EXPECT_EQ(Eval("ps.volume"), "1");
  EXPECT_EQ(Played(), "tap;locked;");
  // Pointer events handed on by a script.
  Run(R"lua(
    local e = PointerEventData(EventSystem.current)
    ps.trigger = PlaySound.Trigger.OnDown
    ps:OnPointerClick(e)
    ps:OnPointerDown(e)
    ps.trigger = PlaySound.Trigger.OnClick
    ps:OnPointerClick(e)
  )lua");
  EXPECT_EQ(Played(), "tap;tap;");
}

TEST_F(ClickAnimationTest, SpinnerEasesToItsEndAngle) {
  engine::SceneObject* wheel = MakeRect(canvas_, "wheel", Vector2{100, 100})->GetSceneObject();
  auto* spinner = wheel->AddComponent<RotateAround>();
  engine::SceneObject* marker = MakeRect(canvas_, "marker", Vector2{10, 10})->GetSceneObject();
  marker->SetActive(false);
  SetGlobal<SceneObject*>("marker", marker);
  struct Case {
    float endValue;
    float finalValue;  // `value` once it ends (end - 360)
    float speed;
  };
  // 300 is the usual wheel; 0 and 720 never ended when compared against the angle modulo 360.
  const Case cases[] = {{300, -60, 2.0f}, {0, -360, 1.5f}, {720, 360, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endValue);
    Run("ended = 0; r = Vantor.Utils.LuaHelper.GetComponent(Vantor.Utils.LuaHelper.Find('wheel'), 'RotateAround')");
    Run("r.floow_effect = marker");
    Run("r:StartAnim(function() ended = ended + 1 end, " + std::to_string(c.endValue) + ", nil)");
    EXPECT_FLOAT_EQ(spinner->speed, c.speed);
    Run("r:StartAnim(function() ended = 100 end, 10, nil)");  // running: ignored
    EXPECT_EQ(Eval("type(r.OnAnimEnd) .. ',' .. type(r.OnAnimIndex) .. ',' .. tostring(r.isPause)"), "function,nil,false");
    EXPECT_FLOAT_EQ(spinner->value, c.endValue);
    int frames = 0;
    while (!spinner->isPause && frames < 400) Frame(), ++frames;
    ASSERT_TRUE(spinner->isPause) << "the spin never ended";
    EXPECT_EQ(Eval("ended"), "1");
    EXPECT_FLOAT_EQ(spinner->value, c.finalValue);
    const float z = wheel->GetTransform()->GetLocalEulerAngles().z;
    EXPECT_NEAR(std::remainder(z - c.finalValue, 360.0f), 0.0f, 1e-3f);  // the same angle
    EXPECT_FALSE(spinner->OnAnimEnd.IsValid());
    EXPECT_TRUE(marker->ActiveSelf());
  }
}

TEST_F(ClickAnimationTest, IndexedSpinCountsEveryHalfSecondAfterTheFirst) {
  engine::SceneObject* wheel = MakeRect(canvas_, "wheel", Vector2{100, 100})->GetSceneObject();
  auto* spinner = wheel->AddComponent<RotateAround>();
  Run(R"lua(
    indexes = {}
    r = Vantor.Utils.LuaHelper.GetComponent(Vantor.Utils.LuaHelper.Find('wheel'), 'RotateAround')
    r:StartAnim(nil, 300, function(i) indexes[#indexes + 1] = i end)
    assert(not r.isPause)
  )lua");
  // Frames of 0.25 s: six seconds of the indexed spin, one call every half second after the first.
  Frame(24);
  EXPECT_EQ(Eval("table.concat(indexes, ',')"), "1,2,3,4,5,6,7,8,9,10,11");
  EXPECT_FALSE(spinner->b_more);
  Frame();  // past six seconds: the slow-down, which counts nothing
  EXPECT_TRUE(spinner->b_more);
  EXPECT_FALSE(spinner->isPause);
  EXPECT_EQ(Eval("#indexes"), "11");
  Run("r:StopAnim()");
  EXPECT_TRUE(spinner->isPause);
  EXPECT_EQ(spinner->index, 1);
  EXPECT_FALSE(spinner->OnAnimIndex.IsValid());
}

}  // namespace
}  // namespace view_ui_test
