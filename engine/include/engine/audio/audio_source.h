#pragma once
// engine::AudioSource: a component that plays audio clips. Nothing is heard: the source keeps its
// playback state honestly (position, end of a clip, loops, pitch, the listener pause) and records
// every play in a log that tests and tools read.
//
// Contract
// - Volume is clamped to [0, 1]; pitch is any value (playback advances by |pitch| per second).
// - Play() starts the assigned clip from its beginning on the main voice (restarting it when it was
//   playing); PlayOneShot(clip, scale) adds a voice that plays that clip once beside the main voice.
//   Stop() ends every voice. A voice advances once per frame by the frame's unscaled delta × |pitch|
//   (game time scale does not slow audio) and, unless it loops, ends when it reaches its clip's length.
//   IsPlaying() is true while any voice plays and the source is not paused.
// - AudioListener::SetPause(true) holds every source of the process (positions stay) until it is
//   released; Pause()/UnPause() hold one source.
// - Disabling the component or deactivating its object stops it.
// - The clip is held by Ref: a destroyed clip reads as null and its voices end.
// Thread: main thread only (AudioListener's flag may be read anywhere).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

// Process-wide pause of all audio (the platform's audio focus).
class AudioListener {
 public:
  AudioListener() = delete;
  static void SetPause(bool paused);
  static bool IsPaused();
};

class AudioSource final : public Component {
 public:
  // One entry per Play or PlayOneShot call.
  struct PlayRecord {
    std::string clipName;
    float volume = 1.0f;       // the source's volume when the call was made
    float volumeScale = 1.0f;  // PlayOneShot's scale (1 for Play)
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    std::int64_t frame = 0;  // the frame count at the call
  };

  AudioSource();
  ~AudioSource() override;

  AudioClip* GetClip() const { return clip_.Get(); }
  void SetClip(AudioClip* clip);
  float GetVolume() const { return volume_; }
  void SetVolume(float volume);
  float GetPitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool GetLoop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  bool IsPlaying() const;
  // Seconds into the main voice's clip (0 when it does not play).
  float GetTime() const { return mainPlaying_ ? mainTime_ : 0.0f; }

  // Logs a warning and does nothing without a clip.
  void Play();
  void Stop();
  void Pause() { paused_ = true; }
  void UnPause() { paused_ = false; }
  // A null clip logs a warning and does nothing.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

  const std::vector<PlayRecord>& PlayLog() const { return playLog_; }
  void ClearPlayLog() { playLog_.clear(); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Voice {
    Ref<AudioClip> clip;
    float time = 0.0f;
  };
  void Record(const AudioClip& clip, float volumeScale, bool oneShot);

  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool paused_ = false;
  bool mainPlaying_ = false;
  float mainTime_ = 0.0f;
  std::vector<Voice> oneShots_;
  std::vector<PlayRecord> playLog_;
};

// Length of a clip in seconds; 0 for a clip without samples or frequency.
float ClipLength(const AudioClip& clip);

}  // namespace engine
