// Music and effects over the registered sources. The registries are process-wide lists of Refs (in
// registration order), so an entry whose component is destroyed reads as null and is skipped or dropped;
// nothing in them can dangle.

#include "platform/audio_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "platform/audio_prefabs.h"

namespace Vantor::Platform {

using engine::AudioClip;
using engine::AudioSource;

namespace {

// Made by content or by the game's start-up, never on first use: the latest one made is the manager.
engine::PersistentService<AudioManager>& Service() {
  static engine::PersistentService<AudioManager> service("AudioManager");
  return service;
}

// One list per component type, kept for the life of the process. In the list of sources the
// position has a meaning: effectIndex and SourceAt count into it.
template <class T>
std::vector<engine::Ref<T>>& Registry() {
  static std::vector<engine::Ref<T>> registry;
  return registry;
}

template <class T>
void Prune(std::vector<engine::Ref<T>>& registry) {
  std::erase_if(registry, [](const engine::Ref<T>& r) { return !r; });
}

// Null and repeated items are ignored, so registering twice keeps the first position. Dropping
// dead entries moves the later ones down: with A, B and C registered and A destroyed, B becomes
// index 0.
template <class T>
void Register(T* item) {
  auto& registry = Registry<T>();
  Prune(registry);
  if (item && std::find(registry.begin(), registry.end(), item) == registry.end()) registry.emplace_back(item);
}

template <class T>
void Unregister(T* item) {
  auto& registry = Registry<T>();
  std::erase_if(registry, [item](const engine::Ref<T>& r) { return !r || r.Get() == item; });
}

// Returns a snapshot, so a caller's loop is not disturbed when components register or unregister
// meanwhile. The raw pointers are for use at once; unlike the Refs, they do not turn null when a
// component is destroyed.
template <class T>
std::vector<T*> Live() {
  auto& registry = Registry<T>();
  Prune(registry);
  std::vector<T*> out;
  for (const auto& r : registry) out.push_back(r.Get());
  return out;
}

engine::StoredSettings& Prefs() { return engine::World::Current().Prefs(); }

// Shortest text that reads back as the same float ("0.5", "1").
std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the text is built from the range that ends at
  // result.ptr.
  return std::string(buffer, result.ptr);
}

}  // namespace

// Does not create a manager, so the result can be null and callers must check it.
AudioManager* AudioManager::instance() { return Service().Existing(); }

void AudioManager::Awake() { Service().Claim(this); }

// ---- volumes ----

float AudioManager::soundVolume() {
  // The stored setting is read once and then served from the field; it counts as 1 when nothing is
  // stored.
  if (!mLoaded) {
    mGlobalVolume = Prefs().GetFloat(kSoundKey, 1.0f);
    mLoaded = true;
  }
  return mGlobalVolume;
}

void AudioManager::SetSoundVolume(float value) {
  // Without the mLoaded test, a value set before the first read would not be stored if it happened
  // to equal the field's initial value.
  if (mLoaded && value == mGlobalVolume) return;
  mGlobalVolume = value;
  mLoaded = true;
  Prefs().SetFloat(kSoundKey, value);
}

// Works as soundVolume does, with its own key and its own loaded flag.
float AudioManager::effectVolume() {
  if (!mEffectLoaded) {
    mGlobalEffectVolume = Prefs().GetFloat(kEffectKey, 1.0f);
    mEffectLoaded = true;
  }
  return mGlobalEffectVolume;
}

void AudioManager::SetEffectVolume(float value) {
  if (mEffectLoaded && value == mGlobalEffectVolume) return;
  mGlobalEffectVolume = value;
  mEffectLoaded = true;
  Prefs().SetFloat(kEffectKey, value);
}

// The rate is kept even when no music is current, because PlayMusic by name and PlayEffect
// multiply by it later. Current music is faded to the new level at once: a soundVolume of 0.8 and
// a rate of 0.5 give a target of 0.4.
void AudioManager::SetRateVolume(float rate) {
  if (rate == mRateVolume) return;
  mRateVolume = rate;
  AudioSource* source = currMusicAudioSource_.Get();
  if (!source) return;
  const float target = soundVolume() * rate;
  engine::Log::Info("[retaVolume] volume: " + FloatText(target) + " rate: " + FloatText(rate) +
                    " soundVolume: " + FloatText(soundVolume()) + " curr:" + FloatText(source->GetVolume()));
  // Music that is silent, stopped or headed for silence is left alone, so a change of rate does
  // not bring back music that was faded out.
  if (target > 0.01f && source->GetVolume() > 0.01f && source->IsPlaying()) {
    source->SetLoop(true);
    source->SetPitch(1.0f);
    FadeVolume(*source, target);
  }
}

// ---- registries ----

void AudioManager::AddAudioClip(AudioClipPrefab* prefab) { Register(prefab); }
void AudioManager::RemoveAudioClip(AudioClipPrefab* prefab) { Unregister(prefab); }
void AudioManager::AddAudioSource(AudioSourcePrefab* prefab) { Register(prefab); }
void AudioManager::RemoveAudioSource(AudioSourcePrefab* prefab) { Unregister(prefab); }
std::vector<AudioClipPrefab*> AudioManager::acPrefabs() { return Live<AudioClipPrefab>(); }
std::vector<AudioSourcePrefab*> AudioManager::asPrefabs() { return Live<AudioSourcePrefab>(); }

// Prefabs are asked in registration order, so when two hold the same key the one registered first
// wins.
AudioClip* AudioManager::GetAudioClip(std::string_view key) {
  for (AudioClipPrefab* prefab : acPrefabs())
    if (AudioClip* clip = prefab->GetAudioClip(key)) return clip;
  return nullptr;
}

// Returns null with a warning that names the calling operation, both for an index outside the list
// and for an entry without a source.
AudioSource* AudioManager::SourceAt(std::int32_t index, std::string_view what) const {
  const std::vector<AudioSourcePrefab*> sources = asPrefabs();
  if (index < 0 || static_cast<std::size_t>(index) >= sources.size()) {
    engine::Log::Warning("AudioManager." + std::string(what) + ": no audio source at index " + std::to_string(index) +
                         " (" + std::to_string(sources.size()) + " registered)");
    return nullptr;
  }
  AudioSource* source = sources[static_cast<std::size_t>(index)]->audioSource.Get();
  if (!source)
    engine::Log::Warning("AudioManager." + std::string(what) + ": the source at index " + std::to_string(index) +
                         " has no audio source");
  return source;
}

AudioSource* AudioManager::GetAudioSource(std::int32_t begin, std::int32_t end) {
  const std::vector<AudioSourcePrefab*> sources = asPrefabs();
  const auto count = static_cast<std::int32_t>(sources.size());
  if (count == 0) return nullptr;
  // An end outside 1..count-1 means up to the last source. With 5 sources, (2, 0) searches 2 to 4
  // and (1, 3) searches 1 and 2; (4, 2) searches nothing and gives null.
  if (!(end > 0 && end < count)) end = count;
  begin = std::clamp(begin, 0, count - 1);
  AudioSource* last = nullptr;
  for (std::int32_t i = begin; i < end; ++i) {
    AudioSource* source = sources[static_cast<std::size_t>(i)]->audioSource.Get();
    if (!source) continue;
    last = source;
    if (!source->IsPlaying()) return source;
  }
  // Every source in the range is busy, so the caller gets the last one, still playing; null when
  // none of the entries has a source.
  return last;
}

// ---- playing ----

void AudioManager::FadeVolume(AudioSource& source, float to) {
  // The tween can outlive the source, so the callback holds a Ref and does nothing once the source
  // is gone.
  engine::Ref<AudioSource> keep(&source);
  engine::Tween::Value(source.GetSceneObject(), source.GetVolume(), to, easyTime).OnUpdate([keep](float volume) {
    if (AudioSource* s = keep.Get()) s->SetVolume(volume);
  });
}

// Fades the current music out while the clip fades in on another source, the first one below
// searchEnd that is not the current one. A change of clip therefore needs two sources in that
// range: with sources 0 and 1 and music on 0, the new clip goes to 1, and the next change goes
// back to 0. When none is found the old music still fades out and the result is null.
AudioSource* AudioManager::StartMusic(AudioClip& clip, float target, float pitch, std::size_t searchEnd) {
  AudioSource* current = currMusicAudioSource_.Get();
  if (current) Stop(current);
  const std::vector<AudioSourcePrefab*> sources = asPrefabs();
  searchEnd = std::min(searchEnd, sources.size());
  AudioSource* chosen = nullptr;
  for (std::size_t i = 0; i < searchEnd && !chosen; ++i) {
    AudioSource* source = sources[i]->audioSource.Get();
    if (source && source != current) chosen = source;
  }
  if (!chosen) {
    engine::Log::Warning("AudioManager.PlayMusic: no free music source for '" + clip.GetName() + "'");
    return nullptr;
  }
  // The chosen source may still be fading out from an earlier change. Its old tween has to go
  // first, or it would keep pulling the volume down under the new clip.
  engine::Tween::Cancel(chosen->GetSceneObject());
  chosen->SetLoop(true);
  chosen->SetClip(&clip);
  chosen->SetPitch(pitch);
  // Silent before Play, so the clip does not start at the source's previous volume.
  chosen->SetVolume(0.0f);
  chosen->Play();
  FadeVolume(*chosen, target);
  // From here the old source is no longer the current one, which lets the end of its fade-out stop
  // it and clear its clip.
  currMusicAudioSource_ = engine::Ref<AudioSource>(chosen);
  return chosen;
}

AudioSource* AudioManager::PlayMusic(const std::string& name, float volume, float pitch) {
  AudioClip* clip = GetAudioClip(name);
  if (!clip) return nullptr;
  // The music switch is a stored integer, 1 by default. With a rate of 0.5, a volume of 0.8 and
  // the switch at 1 the target is 0.4; at 0 the music still starts, but silently.
  const float target = mRateVolume * volume * static_cast<float>(Prefs().GetInt(kMusicSwitchKey, 1));
  // The same clip stays on its source: nothing happens when it already plays at the target volume,
  // otherwise it is played again and faded from its present volume.
  if (AudioSource* current = currMusicAudioSource_.Get(); current && current->GetClip() == clip) {
    if (current->GetVolume() == target && current->IsPlaying()) return current;
    current->SetLoop(true);
    current->SetPitch(pitch);
    current->Play();
    FadeVolume(*current, target);
    return current;
  }
  // Only sources below effectIndex carry music by name; with effectIndex 2 these are 0 and 1. A
  // negative value is raised to 0, since the cast would turn it into a huge count.
  const auto musicSources = static_cast<std::size_t>(std::max(effectIndex, 0));
  return StartMusic(*clip, target, pitch, musicSources);
}

// Unlike the overload by name, this one ignores the rate, always uses pitch 1 and searches all
// registered sources, not only those below effectIndex.
AudioSource* AudioManager::PlayMusic(AudioClip* clip) {
  if (!clip) return nullptr;
  const float target = static_cast<float>(Prefs().GetInt(kMusicSwitchKey, 1));
  if (AudioSource* current = currMusicAudioSource_.Get(); current && current->GetClip() == clip) {
    if (current->GetVolume() == 1.0f && current->IsPlaying()) return current;
    current->SetLoop(true);
    current->SetPitch(1.0f);
    current->Play();
    FadeVolume(*current, target);
    return current;
  }
  return StartMusic(*clip, target, 1.0f, asPrefabs().size());
}

void AudioManager::PlayEffect(const std::string& name, float volume, float pitch) {
  (void)pitch;  // effects always play at pitch 1
  if (name.empty()) return;
  const float scaled = mRateVolume * volume * static_cast<float>(Prefs().GetInt(kSoundSwitchKey, 1));
  // Looked up before the volume test, so a missing effect source is logged even when effects are
  // switched off.
  AudioSource* source = SourceAt(effectIndex, "PlayEffect");
  if (!source) return;
  AudioClip* clip = GetAudioClip(name);
  // Written as a negated comparison so that a volume that is not a number is refused along with
  // zero and negative ones.
  if (!(scaled > 0.0f) || !clip) return;
  source->SetPitch(1.0f);
  source->SetVolume(scaled);
  source->PlayOneShot(clip, scaled);
}

// Fades the source to silence over easyTime and then stops it. A source without a clip has nothing
// to fade and stops at once.
void AudioManager::Stop(AudioSource* source) {
  if (!source) return;
  source->SetLoop(false);
  if (!source->GetClip()) {
    source->Stop();
    return;
  }
  // Removes a running fade-in, which would otherwise write the volume against this fade-out.
  engine::Tween::Cancel(source->GetSceneObject());
  engine::Ref<AudioSource> keep(source);
  engine::Ref<AudioManager> self(this);
  engine::Tween::Value(source->GetSceneObject(), source->GetVolume(), 0.0f, easyTime)
      .OnUpdate([keep](float volume) {
        if (AudioSource* s = keep.Get()) s->SetVolume(volume);
      })
      .OnComplete([keep, self] {
        AudioSource* s = keep.Get();
        const AudioManager* manager = self.Get();
        // A source that is still the current music, or has become it again during the fade, is not
        // stopped and keeps its clip. PlayMusic can then find the same clip on it and continue
        // there. When the manager is gone, the source is stopped.
        if (!s || (manager && manager->currMusicAudioSource_.Get() == s)) return;
        s->Stop();
        s->SetClip(nullptr);
      });
}

void AudioManager::StopMusic() {
  const std::vector<AudioSourcePrefab*> sources = asPrefabs();
  // effectIndex is cut to the number of sources, for example from 4 to 3 when three are
  // registered, and stays there after the call.
  if (static_cast<std::int32_t>(sources.size()) < effectIndex) effectIndex = static_cast<std::int32_t>(sources.size());
  for (AudioSourcePrefab* prefab : sources)
    if (AudioSource* source = prefab->audioSource.Get()) Stop(source);
}

// Stops every source at once, without a fade; unlike Stop, it leaves the clips and loop flags as
// they are.
void AudioManager::StopAll() {
  for (AudioSourcePrefab* prefab : asPrefabs())
    if (AudioSource* source = prefab->audioSource.Get()) source->Stop();
}

// Acts on the audio listener, not on single sources, so it holds for effects and music together.
void AudioManager::Pause(bool ispause) { engine::AudioListener::SetPause(ispause); }

std::string AudioManager::GetCurMusicClipName() const {
  const AudioSource* source = currMusicAudioSource_.Get();
  const AudioClip* clip = source ? source->GetClip() : nullptr;
  return clip ? clip->GetName() : std::string();
}

// Returns the waiting effect names with the highest number after their last underscore. From
// hit_3, boom_10 and crash_10 it returns boom_10 and crash_10, in the order they were added.
std::vector<std::string> AudioManager::GetEffectPriority() {
  std::map<int, std::vector<std::string>> groups;
  for (const std::string& name : need_play_effects) {
    const auto cut = name.rfind('_');
    if (cut == std::string::npos) continue;
    int value = 0;
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole suffix must be a positive integer: names such as hit_, hit_3b and hit_0 are
    // dropped, as is a number too large for int.
    if (error != std::errc() || end != last || value <= 0) continue;
    groups[value].push_back(name);
  }
  // The list is emptied whatever the outcome, so names that lost or were dropped are not
  // considered again next time.
  need_play_effects.clear();
  if (groups.empty()) return {};
  // The map is sorted by number, so its last group is the highest.
  return groups.rbegin()->second;
}

// PlayMusic and PlayEffect are bound through lambdas: each one picks an overload, and the short
// forms let C++ fill in the default volume and pitch, which a member pointer does not carry.
void RegisterAudioManager() {
  using engine::AudioClip;
  engine::ClassBuilder<AudioManager>("AudioManager")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return AudioManager::instance(); })
      .Field("easyTime", &AudioManager::easyTime)
      .Field("effectIndex", &AudioManager::effectIndex)
      .Property("soundVolume", &AudioManager::soundVolume, &AudioManager::SetSoundVolume)
      .Property("effectVolume", &AudioManager::effectVolume, &AudioManager::SetEffectVolume)
      .Property("rateVolume", &AudioManager::rateVolume, &AudioManager::SetRateVolume)
      .Method("Pause", &AudioManager::Pause)
      .Method("StopMusic", &AudioManager::StopMusic)
      .Method("StopAll", &AudioManager::StopAll)
      .Method("GetCurMusicClipName", &AudioManager::GetCurMusicClipName)
      .Method("PlayMusic", [](AudioManager& m, const std::string& name) { return m.PlayMusic(name); })
      .Method("PlayMusic", [](AudioManager& m, const std::string& name, float volume, float pitch) {
        return m.PlayMusic(name, volume, pitch);
      })
      .Method("PlayMusic", [](AudioManager& m, AudioClip* clip) { return m.PlayMusic(clip); })
      .Method("PlayEffect", [](AudioManager& m, const std::string& name) { m.PlayEffect(name); })
      .Method("PlayEffect", [](AudioManager& m, const std::string& name, float volume, float pitch) {
        m.PlayEffect(name, volume, pitch);
      });
}

}  // namespace Vantor::Platform
