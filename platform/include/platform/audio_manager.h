#pragma once
// AudioManager: background music with fades and sound effects, played through the registered audio
// sources (AudioSourcePrefab, in registration order) with clips looked up by name in the registered clip
// sets (AudioClipPrefab). Volumes and switches live in the stored settings:
//
//   "Sound"            float, default 1: soundVolume (read once, kept; stored when changed)
//   "Effect"           float, default 1: effectVolume (the same)
//   "playerPrefsMusic" int,   default 1: multiplies the music volume (0 silences); read at each play
//   "playerPrefsSound" int,   default 1: multiplies the effect volume (0 silences); read at each play
//
// Sources below effectIndex play music; the source at effectIndex plays effects. Volume fades take
// easyTime seconds (engine::Tween, cancelled per source object). Every index is bounds-checked: a
// missing source or clip makes a play call return null or do nothing (a missing source is logged as a
// warning).
//
// One instance: `instance` is the last AudioManager created (a Ref, null once it is destroyed).
// Thread: main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Vantor::Platform {

class AudioClipPrefab;
class AudioSourcePrefab;

class AudioManager final : public engine::Component {
 public:
  static constexpr const char* kSoundKey = "Sound";
  static constexpr const char* kEffectKey = "Effect";
  static constexpr const char* kMusicSwitchKey = "playerPrefsMusic";
  static constexpr const char* kSoundSwitchKey = "playerPrefsSound";


  static AudioManager* instance();

  float easyTime = 1.5f;
  std::int32_t effectIndex = 2;

  float soundVolume();
  void SetSoundVolume(float value);
  float effectVolume();
  void SetEffectVolume(float value);
  float rateVolume() const { return mRateVolume; }
  void SetRateVolume(float rate);

  // Registration (no duplicates; destroyed entries are dropped as they are found).
  static void AddAudioClip(AudioClipPrefab* prefab);
  static void RemoveAudioClip(AudioClipPrefab* prefab);
  static void AddAudioSource(AudioSourcePrefab* prefab);
  static void RemoveAudioSource(AudioSourcePrefab* prefab);
  static std::vector<AudioClipPrefab*> acPrefabs();
  static std::vector<AudioSourcePrefab*> asPrefabs();

  // The first clip named `key` in the first clip set (registration order) that has one; null when none.
  static engine::AudioClip* GetAudioClip(std::string_view key);
  // `end` becomes the source count unless 0 < end < count; the search starts at `begin` (at most
  // count - 1) and answers the first existing source that is not playing below `end`, else the last
  // source looked at; null without sources or for an empty range.
  engine::AudioSource* GetAudioSource(std::int32_t begin, std::int32_t end);

  engine::AudioSource* PlayMusic(const std::string& name) { return PlayMusic(name, 1.0f, 1.0f); }
  engine::AudioSource* PlayMusic(const std::string& name, float volume, float pitch);
  engine::AudioSource* PlayMusic(engine::AudioClip* clip);
  void PlayEffect(const std::string& name) { PlayEffect(name, 1.0f, 1.0f); }
  void PlayEffect(const std::string& name, float volume, float pitch);

  void Stop(engine::AudioSource* source);
  void StopMusic();
  void StopAll();
  // Pauses or resumes all audio of the app.
  void Pause(bool ispause);
  std::string GetCurMusicClipName() const;
  engine::AudioSource* currMusicAudioSource() const { return currMusicAudioSource_.Get(); }

  // Groups need_play_effects by the integer after their last "_" (values above 0 only), empties the
  // list and answers the group of the highest value (empty when none).
  std::vector<std::string> GetEffectPriority();
  std::vector<std::string> need_play_effects;

 protected:
  void Awake() override;

 private:
  // The registered source at `index`, or null (logged) when there is none.
  engine::AudioSource* SourceAt(std::int32_t index, std::string_view what) const;
  void FadeVolume(engine::AudioSource& source, float to);
  engine::AudioSource* StartMusic(engine::AudioClip& clip, float target, float pitch, std::size_t searchEnd);

  engine::Ref<engine::AudioSource> currMusicAudioSource_;
  bool mLoaded = false;
  float mGlobalVolume = 1.0f;
  bool mEffectLoaded = false;
  float mGlobalEffectVolume = 1.0f;
  float mRateVolume = 1.0f;
};

}  // namespace Vantor::Platform
