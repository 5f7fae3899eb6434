#include "platform/audio_prefabs.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "platform/audio_manager.h"

namespace Vantor::Platform {

engine::AudioClip* AudioClipPrefab::GetAudioClip(std::string_view key) const {
  for (const auto& clip : audioClips)
    if (engine::AudioClip* c = clip.Get(); c && c->GetName() == key) return c;
  return nullptr;
}

void AudioClipPrefab::Start() { AudioManager::AddAudioClip(this); }
void AudioClipPrefab::OnDestroy() { AudioManager::RemoveAudioClip(this); }

void AudioSourcePrefab::Awake() {
  if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetSceneObject()->GetComponent<engine::AudioSource>());
  AudioManager::AddAudioSource(this);
}

void AudioSourcePrefab::OnDestroy() { AudioManager::RemoveAudioSource(this); }

void RegisterAudioClipPrefab() {
  engine::ClassBuilder<AudioClipPrefab>("AudioClipPrefab")
      .Base<engine::Component>()
      .Field("audioClips", &AudioClipPrefab::audioClips)
      .Field("audioNames", &AudioClipPrefab::audioNames)
      .Method("GetAudioClip", &AudioClipPrefab::GetAudioClip)
      .Method("ContainsKey", &AudioClipPrefab::ContainsKey);
}

void RegisterAudioSourcePrefab() {
  engine::ClassBuilder<AudioSourcePrefab>("AudioSourcePrefab")
      .Base<engine::Component>()
      .Field("audioSource", &AudioSourcePrefab::audioSource);
}

}  // namespace Vantor::Platform
