// Music and effects through the registered sources, the stored volumes and switches, and the fades.

#include "platform/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "platform/audio_prefabs.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using Vantor::Platform::AudioClipPrefab;
using Vantor::Platform::AudioManager;
using Vantor::Platform::AudioSourcePrefab;

// Sets up three registered sources and one clip set for every test. In the tests below the first
// two sources carry music and the third plays effects, so a position in sources_ also tells which
// role a source has.
class AudioManagerTest : public PlatformTest {
 protected:
  AudioManagerTest() {
    // The sources are created one after another, because the tests expect the manager's index i to
    // be sources_[i].
    manager_ = World().CreateObject("AudioManager")->AddComponent<AudioManager>();
    for (int i = 0; i < 3; ++i) sources_.push_back(AddSource("source " + std::to_string(i)));
    auto* clips = World().CreateObject("clips")->AddComponent<AudioClipPrefab>();
    for (const char* name : {"theme", "battle", "click"}) clips->audioClips.emplace_back(MakeClip(name));
    Frame();  // the clip set registers when it starts
  }
  // The world ends first, so no source or clip set in it still refers to a clip when the asset
  // store destroys that clip.
  ~AudioManagerTest() override {
    world_.End();
    for (AudioClip* clip : clips_) engine::AssetStore::Instance().Destroy(clip);
  }

  // The prefab component goes on the same object as its source. Destroying that object takes the
  // source out of the manager's list, which the test with fewer sources relies on.
  AudioSource* AddSource(const std::string& name) {
    engine::SceneObject* object = World().CreateObject(name);
    auto* source = object->AddComponent<AudioSource>();
    object->AddComponent<AudioSourcePrefab>();
    return source;
  }
  // Ten seconds long.
  AudioClip* MakeClip(const std::string& name) {
    // The store owns the clip and clips_ keeps a plain pointer for the destructor. 1000 samples at
    // 100 a second make the ten seconds, which must outlast a fade: StopMusic turns looping off,
    // and its test still expects the clip to be playing afterwards.
    clips_.push_back(engine::AssetStore::Instance().Adopt(
        std::make_unique<AudioClip>(name, engine::AudioClipData{1, 100, 1000, {}})));
    return clips_.back();
  }
  // Past every fade (1.5 s).
  void FadeOut() { Frame(7); }

  AudioManager* manager_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioClip*> clips_;
};

TEST_F(AudioManagerTest, VolumesAreReadOnceAndStoredWhenChanged) {
  World().Prefs().SetFloat("Sound", 0.4f);
  EXPECT_FLOAT_EQ(manager_->soundVolume(), 0.4f);
  // Written behind the manager's back, so the next read tells a kept value (0.4) from a fresh one
  // (0.9).
  World().Prefs().SetFloat("Sound", 0.9f);
  EXPECT_FLOAT_EQ(manager_->soundVolume(), 0.4f);  // kept from the first read
  manager_->SetSoundVolume(0.7f);
  // The fallback of -1 is no volume used here, so a missing key can't pass for a stored value.
  EXPECT_FLOAT_EQ(World().Prefs().GetFloat("Sound", -1), 0.7f);

  EXPECT_FLOAT_EQ(manager_->effectVolume(), 1.0f);  // the default
  // Reading the default must not write it to the preferences; the key appears only once the volume
  // is set.
  EXPECT_FALSE(World().Prefs().HasKey("Effect"));
  manager_->SetEffectVolume(0.25f);
  EXPECT_FLOAT_EQ(World().Prefs().GetFloat("Effect", -1), 0.25f);
  EXPECT_EQ(AudioManager::instance(), manager_);
}

TEST_F(AudioManagerTest, MusicFadesInOnAMusicSourceAndLoops) {
  AudioSource* music = manager_->PlayMusic("theme");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music, sources_[0]);
  EXPECT_TRUE(music->GetLoop());
  // The source starts silent and the fade does the rest. Three frames land inside the 1.5 s, where
  // the volume lies strictly between 0 and 1; the seven of FadeOut land past its end, where it is
  // exactly 1.
  EXPECT_EQ(music->GetVolume(), 0.0f);
  EXPECT_EQ(manager_->GetCurMusicClipName(), "theme");
  Frame(3);
  EXPECT_GT(music->GetVolume(), 0.0f);
  EXPECT_LT(music->GetVolume(), 1.0f);
  FadeOut();
  EXPECT_EQ(music->GetVolume(), 1.0f);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(manager_->PlayMusic("no such clip"), nullptr);
}

TEST_F(AudioManagerTest, TheMusicSwitchSilencesTheFadeButTheClipStillPlays) {
  // Set before the music starts. The switch makes the fade end at 0 but doesn't hold back
  // playback, hence a playing source with no volume.
  World().Prefs().SetInt("playerPrefsMusic", 0);
  AudioSource* music = manager_->PlayMusic("theme");
  FadeOut();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->GetVolume(), 0.0f);
}

TEST_F(AudioManagerTest, TheSameMusicAtItsVolumeIsNotRestarted) {
  AudioSource* music = manager_->PlayMusic("theme");
  FadeOut();
  // The returned pointer is the same whether the music restarts or not, so the length of the play
  // log is what tells the two apart.
  const std::size_t plays = music->PlayLog().size();
  EXPECT_EQ(manager_->PlayMusic("theme"), music);
  EXPECT_EQ(music->PlayLog().size(), plays);
  // Another volume restarts it and fades to the new target.
  EXPECT_EQ(manager_->PlayMusic("theme", 0.5f, 1.0f), music);
  EXPECT_EQ(music->PlayLog().size(), plays + 1);
  FadeOut();
  EXPECT_FLOAT_EQ(music->GetVolume(), 0.5f);
}

TEST_F(AudioManagerTest, NewMusicTakesTheOtherMusicSourceAndTheOldOneStopsAfterItsFade) {
  AudioSource* first = manager_->PlayMusic("theme");
  FadeOut();
  AudioSource* second = manager_->PlayMusic("battle");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second, sources_[1]);
  EXPECT_EQ(manager_->GetCurMusicClipName(), "battle");
  // Both sources play during the cross-fade. The old one stops and drops its clip only when its
  // own fade is over, and that leaves it free for the third tune.
  EXPECT_TRUE(first->IsPlaying());
  FadeOut();
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(first->GetClip(), nullptr);
  EXPECT_EQ(second->GetVolume(), 1.0f);
  // A third tune goes back to the first source; the effect source is never used for music.
  EXPECT_EQ(manager_->PlayMusic("theme"), sources_[0]);
}

TEST_F(AudioManagerTest, StopMusicFadesTheCurrentMusicToSilenceAndKeepsItForAReturn) {
  AudioSource* music = manager_->PlayMusic("theme");
  FadeOut();
  manager_->StopMusic();
  FadeOut();
  // Stopping is a fade to 0 with looping turned off, not a halt. The source keeps its clip, so
  // asking for the same music again finds it there and fades it back up.
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->GetVolume(), 0.0f);
  EXPECT_FALSE(music->GetLoop());
  EXPECT_EQ(manager_->PlayMusic("theme"), music);
  FadeOut();
  EXPECT_EQ(music->GetVolume(), 1.0f);
}

TEST_F(AudioManagerTest, EffectsPlayOnceOnTheEffectSourceUnlessSwitchedOff) {
  manager_->SetRateVolume(0.5f);
  manager_->PlayEffect("click", 0.8f, 2.0f);
  AudioSource* effects = sources_[2];
  ASSERT_EQ(effects->PlayLog().size(), 1u);
  const AudioSource::PlayRecord& r = effects->PlayLog()[0];
  EXPECT_EQ(r.clipName, "click");
  EXPECT_TRUE(r.oneShot);
  // The scale is the call's volume times the rate: 0.8 * 0.5 = 0.4. The 2.0 passed as third
  // argument leaves the recorded pitch at 1.
  EXPECT_FLOAT_EQ(r.volumeScale, 0.4f);
  EXPECT_FLOAT_EQ(r.pitch, 1.0f);

  // With the switch at 0, none of the three calls below adds to the log, whether the name is
  // known, empty or missing.
  World().Prefs().SetInt("playerPrefsSound", 0);
  manager_->PlayEffect("click");
  manager_->PlayEffect("");
  manager_->PlayEffect("missing");
  EXPECT_EQ(effects->PlayLog().size(), 1u);
}

TEST_F(AudioManagerTest, MissingSourcesAreWarningsNotCrashes) {
  // Valid indices are 0 to 2 here. Too high and negative values must both end in a warning that
  // names the index and the number registered.
  manager_->effectIndex = 5;
  manager_->PlayEffect("click");
  EXPECT_TRUE(log_.Contains("AudioManager.PlayEffect: no audio source at index 5 (3 registered)"));
  manager_->effectIndex = -3;
  manager_->PlayEffect("click");
  EXPECT_TRUE(log_.Contains("AudioManager.PlayEffect: no audio source at index -3 (3 registered)"));
  // Music is taken from the sources below effectIndex, so -3 leaves it none to choose from.
  EXPECT_EQ(manager_->PlayMusic("theme"), nullptr);  // no source below a negative index plays music
  for (AudioSource* source : sources_) EXPECT_TRUE(source->PlayLog().empty());
  manager_->Stop(nullptr);
}

TEST_F(AudioManagerTest, StopMusicWithFewerSourcesLowersTheEffectIndex) {
  // Two of the three sources go with their objects. StopMusic then brings effectIndex down to 1,
  // which keeps source 0 below it for music.
  World().DestroyImmediate(sources_[1]->GetSceneObject());
  World().DestroyImmediate(sources_[2]->GetSceneObject());
  EXPECT_EQ(AudioManager::asPrefabs().size(), 1u);
  manager_->StopMusic();
  EXPECT_EQ(manager_->effectIndex, 1);
}

TEST_F(AudioManagerTest, GetAudioSourceSearchesTheRangeForAFreeSource) {
  // A second argument of 0 sets no upper end, so the search runs through all three sources. A
  // source is free while it isn't playing.
  EXPECT_EQ(manager_->GetAudioSource(0, 0), sources_[0]);
  sources_[0]->SetClip(clips_[0]);
  sources_[0]->Play();
  EXPECT_EQ(manager_->GetAudioSource(0, 0), sources_[1]);
  sources_[1]->SetClip(clips_[0]);
  sources_[1]->Play();
  sources_[2]->SetClip(clips_[0]);
  sources_[2]->Play();
  EXPECT_EQ(manager_->GetAudioSource(0, 0), sources_[2]);  // none free: the last one looked at
  // The end is exclusive: with every source busy, the range 0 to 2 looks at 0 and 1 and answers
  // with the last one, 1.
  EXPECT_EQ(manager_->GetAudioSource(0, 2), sources_[1]);
  EXPECT_EQ(manager_->GetAudioSource(7, 0), sources_[2]);  // begin held to the last source
}

TEST_F(AudioManagerTest, StopAllStopsAtOnceAndPauseHoldsAllAudio) {
  manager_->PlayMusic("theme");
  manager_->StopAll();
  // No frame runs between the call and this check, so StopAll can't be relying on a fade.
  EXPECT_FALSE(sources_[0]->IsPlaying());
  manager_->Pause(true);
  EXPECT_TRUE(engine::AudioListener::IsPaused());
  manager_->Pause(false);
  EXPECT_FALSE(engine::AudioListener::IsPaused());
}

TEST_F(AudioManagerTest, TheRateFadesTheCurrentMusic) {
  AudioSource* music = manager_->PlayMusic("theme");
  FadeOut();
  manager_->SetRateVolume(0.5f);
  // The new target is the music's volume 1 times the rate 0.5, and the fade starts from the
  // current volume 1.
  EXPECT_TRUE(log_.Contains("[retaVolume] volume: 0.5 rate: 0.5 soundVolume: 1 curr:1"));
  FadeOut();
  EXPECT_FLOAT_EQ(music->GetVolume(), 0.5f);
}

TEST_F(AudioManagerTest, EffectPriorityPicksTheHighestGroup) {
  // The number after the underscore is the priority. The two names with 3 beat hit_1 and keep
  // their order, while a suffix that is no number, a 0 or no suffix at all never wins here. The
  // call also empties the list, so a second call has nothing to return.
  manager_->need_play_effects = {"hit_1", "boom_3", "crash_3", "odd_x", "zero_0", "plain"};
  EXPECT_EQ(manager_->GetEffectPriority(), (std::vector<std::string>{"boom_3", "crash_3"}));
  EXPECT_TRUE(manager_->need_play_effects.empty());
  EXPECT_TRUE(manager_->GetEffectPriority().empty());
}

TEST_F(AudioManagerTest, ClipSetsAreSearchedInRegistrationOrder) {
  auto* later = World().CreateObject("later clips")->AddComponent<AudioClipPrefab>();
  // This second "theme" is a different clip from the fixture's. The fixture's set registered
  // first, so its clip is the one found.
  later->audioClips.emplace_back(MakeClip("theme"));
  // A null entry must be stepped over, or the search would never reach "finale" behind it.
  later->audioClips.emplace_back(nullptr);
  later->audioClips.emplace_back(MakeClip("finale"));
  Frame();
  EXPECT_EQ(AudioManager::GetAudioClip("theme"), clips_[0]);
  EXPECT_EQ(AudioManager::GetAudioClip("finale"), clips_.back());
  EXPECT_TRUE(later->ContainsKey("finale"));
  EXPECT_EQ(AudioManager::GetAudioClip("nothing"), nullptr);
  World().DestroyImmediate(later->GetSceneObject());
  // The set's clips go with its object, so the name is unknown again.
  EXPECT_EQ(AudioManager::GetAudioClip("finale"), nullptr);
}

}  // namespace
}  // namespace platform_test
