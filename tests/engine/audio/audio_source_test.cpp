/*
 * Drives an audio source through a test world and checks its clock, its playing flag and its log
 * of plays. Every test starts with a one-second clip held by the asset store and a source on a new
 * object. A frame lasts 0.25 s, so four frames reach the clip's end at normal pitch. The
 * listener's pause is static state shared by all sources, so a test that sets it has to clear it
 * again.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "../world_test_support.h"

namespace ui_tween_test {
namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;

class AudioSourceTest : public WorldTest {
 protected:
  // The store owns the clip, so it is handed back there. The pointer is null when a test has
  // already destroyed the clip itself.
  ~AudioSourceTest() override { engine::AssetStore::Instance().Destroy(clip_); }
  // One second long: 10 samples at 10 Hz.
  AudioClip* clip_ = engine::AssetStore::Instance().Adopt(
      std::make_unique<AudioClip>("theme", engine::AudioClipData{1, 10, 10, {}}));
  AudioSource* source_ = World().CreateObject("speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, AClipPlaysToItsEndUnlessItLoops) {
  source_->SetClip(clip_);
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  Frame(3);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_FLOAT_EQ(source_->GetTime(), 0.75f);
  Frame();
  EXPECT_FALSE(source_->IsPlaying());

  source_->SetLoop(true);
  source_->Play();
  // Six frames are 1.5 s, which wraps once round the one-second clip to 0.5.
  Frame(6);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_FLOAT_EQ(source_->GetTime(), 0.5f);
}

TEST_F(AudioSourceTest, PitchAndTheListenerPauseChangeHowFastItPlays) {
  source_->SetClip(clip_);
  source_->SetPitch(2.0f);
  source_->Play();
  Frame();
  EXPECT_FLOAT_EQ(source_->GetTime(), 0.5f);
  AudioListener::SetPause(true);
  EXPECT_FALSE(source_->IsPlaying());
  Frame(4);
  AudioListener::SetPause(false);
  EXPECT_FLOAT_EQ(source_->GetTime(), 0.5f);
  EXPECT_TRUE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheMainVoiceAndEveryPlayIsRecorded) {
  source_->SetVolume(0.8f);
  source_->PlayOneShot(clip_, 0.5f);
  EXPECT_TRUE(source_->IsPlaying());
  // A one-shot does not become the source's own clip.
  EXPECT_EQ(source_->GetClip(), nullptr);
  Frame(4);
  EXPECT_FALSE(source_->IsPlaying());
  ASSERT_EQ(source_->PlayLog().size(), 1u);
  const AudioSource::PlayRecord& r = source_->PlayLog()[0];
  EXPECT_EQ(r.clipName, "theme");
  EXPECT_TRUE(r.oneShot);
  EXPECT_FLOAT_EQ(r.volume, 0.8f);
  EXPECT_FLOAT_EQ(r.volumeScale, 0.5f);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMissingClipsAreHarmless) {
  source_->SetVolume(3.0f);
  EXPECT_EQ(source_->GetVolume(), 1.0f);
  source_->SetVolume(-1.0f);
  EXPECT_EQ(source_->GetVolume(), 0.0f);
  source_->Play();  // no clip
  source_->PlayOneShot(nullptr);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_TRUE(log_.Contains("no clip"));

  source_->SetClip(clip_);
  source_->Play();
  // Destroyed in mid-play: the next frame has to notice the lost clip and stop.
  engine::AssetStore::Instance().Destroy(clip_);
  clip_ = nullptr;
  Frame();
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStops) {
  source_->SetClip(clip_);
  source_->Play();
  source_->SetEnabled(false);
  EXPECT_FALSE(source_->IsPlaying());
}

}  // namespace
}  // namespace ui_tween_test
