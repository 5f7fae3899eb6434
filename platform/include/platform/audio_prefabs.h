#pragma once
// The carriers that AudioManager plays through, registered with it.
//
// AudioClipPrefab: named clips assigned on an object (audioClips; audioNames is not read). It registers
// with AudioManager when it starts and unregisters when destroyed.
// AudioSourcePrefab: an audio source. When created it takes the audio source of its own object when none
// is assigned, and registers; it unregisters when destroyed.
// Thread: main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Vantor::Platform {

class AudioClipPrefab final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioClip>> audioClips;
  std::vector<std::string> audioNames;

  // The first clip of that name (empty and destroyed slots skipped), or null.
  engine::AudioClip* GetAudioClip(std::string_view key) const;
  bool ContainsKey(std::string_view key) const { return GetAudioClip(key) != nullptr; }

 protected:
  void Start() override;
  void OnDestroy() override;
};

class AudioSourcePrefab final : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Vantor::Platform
