// Audio without a sound device: each source keeps a main voice and one-shot voices that advance with
// the frame's unscaled delta and end at their clip's length, so game code sees the same playing /
// stopped states as on a device, and every play is recorded.

#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "core/exported_classes.h"

namespace engine {

namespace {

std::atomic<bool> gListenerPaused{false};

}  // namespace

void AudioListener::SetPause(bool paused) { gListenerPaused.store(paused); }
bool AudioListener::IsPaused() { return gListenerPaused.load(); }

float ClipLength(const AudioClip& clip) {
  if (clip.Frequency() <= 0 || clip.Samples() <= 0) return 0.0f;
  return clip.Length();
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(AudioClip* clip) {
  clip_ = Ref<AudioClip>(clip);
  // A new clip does not play until Play(); the old one stops, as on a device.
  mainPlaying_ = false;
  mainTime_ = 0.0f;
}

void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume); }

bool AudioSource::IsPlaying() const {
  if (paused_ || AudioListener::IsPaused()) return false;
  return (mainPlaying_ && clip_) ||
         std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return static_cast<bool>(v.clip); });
}

void AudioSource::Record(const AudioClip& clip, float volumeScale, bool oneShot) {
  const SceneObject* object = GetSceneObject();
  const std::int64_t frame = object ? object->GetWorld().GetTime().FrameCount() : 0;
  playLog_.push_back({clip.GetName(), volume_, volumeScale, pitch_, oneShot ? false : loop_, oneShot, frame});
}

void AudioSource::Play() {
  AudioClip* clip = clip_.Get();
  if (!clip) {
    Log::Warning("AudioSource.Play on '" + GetName() + "': no clip");
    return;
  }
  mainPlaying_ = true;
  mainTime_ = 0.0f;
  paused_ = false;
  Record(*clip, 1.0f, false);
}

void AudioSource::Stop() {
  mainPlaying_ = false;
  mainTime_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource.PlayOneShot on '" + GetName() + "': no clip");
    return;
  }
  oneShots_.push_back({Ref<AudioClip>(clip), 0.0f});
  Record(*clip, volumeScale, true);
}

void AudioSource::Update() {
  if (paused_ || AudioListener::IsPaused()) return;
  const float step = static_cast<float>(GetSceneObject()->GetWorld().GetTime().UnscaledDeltaTime()) * std::fabs(pitch_);
  if (mainPlaying_) {
    if (const AudioClip* clip = clip_.Get()) {
      const float length = ClipLength(*clip);
      mainTime_ += step;
      if (mainTime_ >= length) {
        if (loop_ && length > 0.0f) {
          mainTime_ = std::fmod(mainTime_, length);
        } else {
          mainPlaying_ = false;
          mainTime_ = 0.0f;
        }
      }
    } else {
      mainPlaying_ = false;
    }
  }
  std::erase_if(oneShots_, [step](Voice& v) {
    const AudioClip* clip = v.clip.Get();
    if (!clip) return true;
    v.time += step;
    return v.time >= ClipLength(*clip);
  });
}

void AudioSource::OnDisable() { Stop(); }

// The clip is an asset without a source of its own; it is registered beside the source that plays it.
void RegisterAudioClip() {
  ClassBuilder<AudioClip>("AudioClip")
      .Base<Object>()
      .Property("length", [](const AudioClip& c) { return ClipLength(c); })
      .Property("channels", &AudioClip::Channels)
      .Property("frequency", &AudioClip::Frequency)
      .Property("samples", &AudioClip::Samples);
}

void RegisterAudioSource() {
  ClassBuilder<AudioSource>("AudioSource")
      .Base<Component>()
      .Property("clip", &AudioSource::GetClip, &AudioSource::SetClip)
      .Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume)
      .Property("pitch", &AudioSource::GetPitch, &AudioSource::SetPitch)
      .Property("loop", &AudioSource::GetLoop, &AudioSource::SetLoop)
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Property("time", &AudioSource::GetTime)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("PlayOneShot", [](AudioSource& s, AudioClip* clip, std::optional<float> scale) {
        s.PlayOneShot(clip, scale.value_or(1.0f));
      });
}

}  // namespace engine
