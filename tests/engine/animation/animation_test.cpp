// Animation clips packed into a bundle, the clip player's states (stepping, once against loop, play and
// sample records), the state-machine animator (play at a normalised time, the speed parameter, hashes)
// and both driven from Lua.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bundle_packer.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/content/asset_data.h"
#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/content/content_error.h"
#include "engine/content/object_template.h"
#include "engine/core/engine_types.h"
#include "engine/core/type_builder.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "../lua_run.h"
#include "test_support/log_capture.h"
#include "test_support/temp_folder.h"
#include "test_support/temp_world.h"

namespace {

namespace fs = std::filesystem;
using engine::Animation;
using engine::AnimationClip;
using engine::Animator;
using engine::WrapMode;

// A quarter of a second has an exact binary form, so sums such as four steps making 1.0 carry no
// rounding error and end-of-clip checks land on the frame expected.
constexpr double kStep = 0.25;

// Gives each test its own world and log capture. The log is declared before the world, so it is
// built first and destroyed last, and messages written while the world shuts down still find it
// alive.
class AnimationTest : public ::testing::Test {
 protected:
  // Runs before each test, so the engine's registration has to accept being repeated within one
  // process.
  void SetUp() override { engine::RegisterEngineTypes(); }

  // The asset store takes ownership and the returned pointer merely refers to the clip. Nothing in
  // this fixture destroys it, so repeated calls leave several clips of the same name in the store.
  AnimationClip* Clip(const std::string& name, float length, WrapMode wrap) {
    return engine::AssetStore::Instance().Adopt(std::make_unique<AnimationClip>(name, engine::AnimationClipData{length, wrap}));
  }
  // Both clips last a whole number of steps: "open" ends after 4 frames and "idle" wraps after 2.
  // SetClip makes "open" the clip that Play() without a name uses, and it counts as one of the two
  // clips.
  Animation* Player() {
    auto* a = world->CreateObject("player")->AddComponent<Animation>();
    a->SetClip(Clip("open", 1.0f, WrapMode::Once));
    a->AddClip(Clip("idle", 0.5f, WrapMode::Loop));
    return a;
  }
  // The first state added is the current one before any Play, so the machine starts in "Closed".
  // No "speed" parameter is declared here, because one test needs to see what happens without it.
  Animator* Machine() {
    auto* a = world->CreateObject("machine")->AddComponent<Animator>();
    a->AddState("Closed", 1.0f);
    a->AddState("Swing", 2.0f, true);
    return a;
  }
  // Advances the world by n steps of kStep, so Frames(4) is one second at a time scale of 1.
  void Frames(int n) { world.Frame(n); }

  vantor_test::LogCapture log;
  vantor_test::TempWorld world{{.prefix = "vantor-animation-test-", .frameSeconds = kStep}};
};

TEST_F(AnimationTest, ClipsAndTheirPlayersComeFromAPackedBundle) {
  vantor_test::TempFolder out("vantor-animation-pack-");
  const fs::path file =
      vantor_pack::PackBundle(fs::path(VANTOR_TEST_DATA_DIR) / "animation" / "fixtures" / "clips", out.Path(), {}).file;
  engine::Bundle* bundle = engine::Bundle::OpenFile(file);
  ASSERT_NE(bundle, nullptr);
  auto* open = bundle->LoadAsset<AnimationClip>("open", engine::AssetType::AnimationClip);
  auto* idle = bundle->LoadAsset<AnimationClip>("idle", engine::AssetType::AnimationClip);
  // Stops the test before either pointer is dereferenced below.
  ASSERT_TRUE(open && idle);
  EXPECT_FLOAT_EQ(open->Length(), 2.0f);
  EXPECT_EQ(open->GetWrapMode(), WrapMode::Once);
  EXPECT_EQ(idle->GetWrapMode(), WrapMode::Loop);

  auto* door = bundle->LoadAsset<engine::ObjectTemplate>("door", engine::AssetType::ObjectTemplate);
  ASSERT_NE(door, nullptr);
  engine::SceneObject* made = door->Instantiate();
  auto* animation = made->GetComponent<Animation>();
  auto* animator = made->GetComponent<Animator>();
  ASSERT_TRUE(animation && animator);
  // Compares addresses: the clip named by the template must resolve to the object already loaded
  // from the bundle, not to a second copy with equal contents.
  EXPECT_EQ(animation->GetClip(), open);
  EXPECT_EQ(animation->GetClipCount(), 2);
  EXPECT_FLOAT_EQ(animation->GetState("idle")->GetLength(), 0.5f);
  ASSERT_EQ(animator->States().size(), 2u);
  EXPECT_TRUE(animator->States()[1].loop);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.0f);
  EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(AnimationTest, DamagedClipPayloadsAreClearErrors) {
  using engine::ContentValue;
  // Each row breaks one rule of the clip format and holds a part of the message expected for it.
  // The event rows keep a valid length of 1, so the decoder gets past that field; 1.5 then lies
  // outside [0, 1].
  const struct {
    const char* what;
    ContentValue value;
    const char* message;
  } cases[] = {
      {"no length", ContentValue(ContentValue::Map{}), "field 'length' must be a number of seconds in [0, 1e6]"},
      {"negative length", ContentValue(ContentValue::Map{{"length", -1}}), "field 'length' must be a number of seconds"},
      {"unknown wrap", ContentValue(ContentValue::Map{{"length", 1}, {"wrapMode", "pingpong"}}),
       "field 'wrapMode' must be \"once\" or \"loop\""},
      {"event past the end",
       ContentValue(ContentValue::Map{
           {"length", 1}, {"events", ContentValue::List{ContentValue(ContentValue::Map{{"time", 1.5}, {"functionName", "Hit"}})}}}),
       "event 0: field 'time' must be a time in [0, length]"},
      {"event without a method",
       ContentValue(ContentValue::Map{{"length", 1}, {"events", ContentValue::List{ContentValue(ContentValue::Map{{"time", 0.5}})}}}),
       "event 0: field 'functionName'"},
  };
  for (const auto& c : cases) {
    try {
      engine::DecodeAssetValue(engine::AssetType::AnimationClip, "x", c.value, "src");
      // Reached only when the decoder accepted the damaged value without throwing.
      ADD_FAILURE() << c.what;
    } catch (const engine::ContentError& e) {
      // Searches for a fragment, so text placed around it, such as the name of the source, does
      // not matter.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// A receiver of clip events: counts its calls; Boom throws.
class ClipListener final : public engine::Component {
 public:
  // Shared by the listeners of one object, so the order of calls across them can be checked. It
  // has to be set before a Hit event fires, since Hit dereferences it unchecked.
  std::vector<std::string>* calls = nullptr;
  std::string name;
  void Hit() { calls->push_back(name + ".Hit"); }
  void Boom() { throw std::runtime_error("boom"); }
};

TEST_F(AnimationTest, ClipEventsCallTheirMethodOnEveryComponentThatHasIt) {
  // The class registry outlasts a single test, so the class is registered only if an earlier run
  // in the same process has not done so.
  if (!engine::ClassOfOrNull<ClipListener>())
    engine::ClassBuilder<ClipListener>("Vantor.Test.ClipListener")
        .Base<engine::Component>()
        .Method("Hit", &ClipListener::Hit)
        .Method("Boom", &ClipListener::Boom);
  std::vector<std::string> calls;
  engine::SceneObject* o = world->CreateObject("dancer");
  auto* player = o->AddComponent<Animation>();
  for (const char* name : {"a", "b"}) {
    auto* listener = o->AddComponent<ClipListener>();
    listener->calls = &calls;
    listener->name = name;
  }
  // A loop of 0.5 s stepped by 0.25 s: the event at 0 fires at each wrap, the one at 0.25 every pass.
  player->AddClip(engine::AssetStore::Instance().Adopt(std::make_unique<AnimationClip>(
      "spin", engine::AnimationClipData{0.5f, WrapMode::Loop, {{0.0f, "Hit"}, {0.25f, "Boom"}, {0.25f, "Missing"}}})));
  // A once clip with an event at its end.
  player->AddClip(engine::AssetStore::Instance().Adopt(
      std::make_unique<AnimationClip>("bow", engine::AnimationClipData{0.5f, WrapMode::Once, {{0.5f, "Hit"}}})));
  ASSERT_TRUE(player->Play("spin"));
  Frames(4);  // times 0.25, 0.5 -> 0, 0.25, 0.5 -> 0
  // Two wraps reach two listeners, which gives four entries in the order the components were
  // added. Starting to play at time 0 does not fire the event at 0; otherwise there would be six.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Hit", "b.Hit", "a.Hit", "b.Hit"}));
  // Two passes over 0.25 times two listeners make 4 errors. An exception from the first listener
  // therefore neither keeps the second from being called nor stops the clip.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Animation event 'Boom' of clip 'spin' on 'dancer' failed: boom"), 4);
  // Counted per event and not per component: two passes give two warnings, although two listeners
  // lack the method.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Animation event 'Missing' of clip 'spin' on 'dancer' has no receiver"),
            2);

  calls.clear();
  // Starting "bow" also ends "spin", which would otherwise go on adding Hit entries during the
  // next four frames.
  ASSERT_TRUE(player->Play("bow"));
  // Twice the clip's 0.5 s, so the frames after the end would reveal an event that fired again.
  Frames(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Hit", "b.Hit"}));  // once, where the clip ends
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationTest, StatesStepByTheScaledClockOnceOrLooping) {
  struct Case {
    const char* what;
    const char* clip;
    float startTime;
    float speed;
    int frames;
    float time;
    bool playing;
  };
  // Expected times follow from start + frames x 0.25 x speed, then a clamp or a wrap. Six frames
  // of "open" give 1.5, held at 1; five backwards from 1 give -0.25, held at 0. Three frames of
  // "idle" give 0.75 - 0.5 = 0.25, and one backwards gives -0.25 + 0.5 = 0.25.
  const Case cases[] = {
      {"once, forwards, mid-way", "open", 0.0f, 1.0f, 2, 0.5f, true},
      {"once, forwards, stops at the end and keeps it", "open", 0.0f, 1.0f, 6, 1.0f, false},
      {"once, backwards from the end, stops at 0", "open", 1.0f, -1.0f, 5, 0.0f, false},
      {"once, double speed", "open", 0.0f, 2.0f, 1, 0.5f, true},
      {"loop wraps forwards", "idle", 0.0f, 1.0f, 3, 0.25f, true},
      {"loop wraps backwards", "idle", 0.0f, -1.0f, 1, 0.25f, true},
  };
  for (const Case& c : cases) {
    Animation* a = Player();
    auto state = a->GetState(c.clip);
    // Time and speed are set before Play, which must keep both: the backwards case would otherwise
    // start at 0 and never run.
    state->SetTime(c.startTime);
    state->SetSpeed(c.speed);
    ASSERT_TRUE(a->Play(c.clip));
    Frames(c.frames);
    EXPECT_NEAR(state->GetTime(), c.time, 1e-5f) << c.what;
    EXPECT_EQ(state->IsPlaying(), c.playing) << c.what;
    // Removes this case's player at once, so the frames of later cases do not step it as well.
    world->DestroyImmediate(a->GetSceneObject());
  }
  // Scaled time: a time scale of 0 holds the state.
  Animation* a = Player();
  a->Play();
  // Changes the clock of the whole world, so it comes after the cases that need time to pass.
  world->GetTime().SetTimeScale(0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(a->GetState("open")->GetTime(), 0.0f);
}

TEST_F(AnimationTest, PlayAndSampleAreRecordedAndPlayStopsTheOthers) {
  Animation* a = Player();
  // An unknown name returns false and leaves no record, which is why the count below is 3: two
  // plays and one sample.
  EXPECT_FALSE(a->Play("missing"));
  EXPECT_TRUE(a->Play("idle"));
  EXPECT_TRUE(a->IsPlaying("idle"));
  auto open = a->GetState("open");
  open->SetTime(1.0f);
  open->SetSpeed(-1.0f);
  EXPECT_TRUE(a->Play());  // the default clip
  EXPECT_FALSE(a->IsPlaying("idle"));
  // No frame has passed since Play, so the record must show the time and speed set by hand, 1 and
  // -1.
  a->Sample();
  ASSERT_EQ(a->Records().size(), 3u);
  using Kind = Animation::Record::Kind;
  EXPECT_EQ(a->Records()[0].kind, Kind::Play);
  EXPECT_EQ(a->Records()[0].state, "idle");
  EXPECT_EQ(a->Records()[2].kind, Kind::Sample);
  EXPECT_EQ(a->Records()[2].state, "open");
  EXPECT_FLOAT_EQ(a->Records()[2].time, 1.0f);
  EXPECT_FLOAT_EQ(a->Records()[2].speed, -1.0f);
}

TEST_F(AnimationTest, AnimatorPlaysAtANormalisedTimeAndFollowsTheSpeedParameter) {
  Animator* a = Machine();
  auto info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Closed"));
  // Written as a number on purpose: comparing with StringToHash alone would still pass if the hash
  // function changed. The state's path is its name behind the layer's name and a dot.
  EXPECT_EQ(info.fullPathHash, 679832339);  // "Base Layer.Closed"

  a->Play("Swing", 0, 0.5f);
  info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.fullPathHash, -329754826);  // "Base Layer.Swing"
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_TRUE(info.IsName("Swing") && info.IsName("Base Layer.Swing") && !info.IsName("Closed"));
  Frames(1);  // 0.25 s of a 2 s state
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);

  // The "speed" parameter multiplies playback once it is declared; negative runs backwards, and a
  // looping state wraps.
  a->SetFloat("speed", 3.0f);
  // Setting an undeclared parameter warns and creates nothing, so the 3.0 is lost and playback
  // speed is unchanged until AddFloat.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "has no float parameter 'speed'"), 1);
  a->AddFloat("speed", -2.0f);
  Frames(3);  // 3 x 0.25 s x -2 over 2 s: 0.625 - 0.75, wrapped to 0.875
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.875f, 1e-5f);

  // A state that does not loop stops at its ends.
  a->Play(Animator::StringToHash("Base Layer.Closed"), -1, 1.0f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Closed"));
  // 4 x 0.25 s x -2 over a 1 s state moves by -2, far past the start, so the time is held at 0 and
  // not wrapped.
  Frames(4);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  a->SetFloat("speed", 1.0f);
  a->Play("Closed");  // the same state without a time: stays where it is
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // Two seconds forwards in a state of one second: the time stops at 1.
  Frames(8);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

  // Both calls below are refused with a warning. The current state stays "Closed", and neither
  // call enters the records, which hold just the three plays that worked.
  a->Play("Nowhere");
  a->Play("Swing", 1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Closed"));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "has no state 'Nowhere'"), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "layer 1 does not exist"), 1);
  ASSERT_EQ(a->Records().size(), 3u);
  EXPECT_EQ(a->Records()[0].state, "Swing");
  EXPECT_FLOAT_EQ(a->Records()[1].normalizedTime, 1.0f);
}

TEST_F(AnimationTest, ScriptsDriveClipPlayersAndAnimators) {
  // The script finds both objects by the names these helpers give them, so they must exist before
  // it runs.
  Player();
  Machine()->AddFloat("speed", 1.0f);
  // A failed Lua assert raises an error at that line. The info read first is a snapshot: after
  // "Swing" has been played it still holds the hash of "Closed", which takes the animator back.
  // The "speed" parameter and the animator.speed property are set separately.
  engine_test::RunLua(R"lua(
      local animation = SceneObject.Find("player"):GetComponent("Animation")
      assert(animation.clip.name == "open" and animation.clip.length == 1)
      assert(animation:GetClipCount() == 2 and #animation.clips == 2)
      local state = animation:GetState("open")
      assert(state.name == "open" and state.length == 1 and state.speed == 1 and state.time == 0)
      assert(animation:GetState("missing") == nil)
      state.time = state.length
      state.speed = -math.abs(state.speed)
      assert(animation:Play("open") and animation:IsPlaying("open") and animation.isPlaying)
      animation:Sample()
      state.normalizedTime = 0.5
      assert(math.abs(state.time - 0.5) < 1e-6 and state.normalizedTime == 0.5 and state.isPlaying)
      assert(animation:Play() and state.wrapMode == Animation.WrapMode.Once)
      animation:Stop()
      assert(not animation.isPlaying)

      local animator = SceneObject.Find("machine"):GetComponent("Animator")
      local info = animator:GetCurrentAnimatorStateInfo(0)
      assert(info.fullPathHash == Animator.StringToHash("Base Layer.Closed") and info.length == 1)
      assert(info:IsName("Closed") and info.normalizedTime == 0)
      assert(animator:GetFloat("speed") == 1)
      animator:SetFloat("speed", -1)
      animator:Play("Swing", 0, 1)
      assert(animator:GetCurrentAnimatorStateInfo(0).normalizedTime == 1)
      animator:Play(info.fullPathHash, 0, 0.25)
      assert(animator:GetCurrentAnimatorStateInfo(0):IsName("Closed"))
      assert(animator:GetCurrentAnimatorStateInfo(0).speed == -1)
      assert(animator:HasState(0, Animator.StringToHash("Swing")))
      animator.speed = 2
      animator:AddState("Spin", 3, true)
      animator:AddFloat("blend", 0.5)
      assert(animator:GetFloat("blend") == 0.5)
    )lua");
  auto* a = world->FindObject("player")->GetComponent<Animation>();
  // The script's Play, Sample and second Play make three records; Stop adds none. The sample keeps
  // time 1 although the script later moved the state to 0.5, so a record holds copied values.
  ASSERT_EQ(a->Records().size(), 3u);
  EXPECT_EQ(a->Records()[1].kind, Animation::Record::Kind::Sample);
  EXPECT_FLOAT_EQ(a->Records()[1].time, 1.0f);
  EXPECT_FLOAT_EQ(a->Records()[1].speed, -1.0f);
}

}  // namespace
