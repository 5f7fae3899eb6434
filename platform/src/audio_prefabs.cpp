#include "platform/audio_prefabs.h"

#include "engine/core/scene_object.h"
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

}  // namespace Vantor::Platform
