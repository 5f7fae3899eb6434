#pragma once
// engine::Animation: the legacy clip player, and engine::AnimationState, one clip's playback state.
//
// Contract
// - Clips by name: `clip` is the default clip; AddClip adds more (content sets `clips`, a list of
//   clip assets named as the assets are). Each clip has one state, made when the clip is added (the
//   default clip's state is made when `clip` is set), holding time, length, speed and wrap mode.
// - SetWrapMode sets every state's wrap mode and that of states added later (which otherwise take
//   their clip's); GetWrapMode answers the last one set, Once before any.
// - Play(name) (or Play() for the default clip) makes that state the playing one and stops the others;
//   it keeps the state's time, so a caller may place it first (backwards from the end, say). False, and
//   nothing changes, when no state has the name.
// - Each Update advances the playing state by the scaled frame delta times its speed. A Loop state
//   wraps its time into [0, length); a Once state stops at the end it runs into (time = length going
//   forwards, 0 going backwards), keeping that time.
// - Clip events: when a forward step passes an event's time (previous time < event time <= new time,
//   across every wrap of a looping state; so an event at 0 fires at each wrap, and one at the end of a
//   Once clip when it reaches its end), the event's method is called, with no arguments, through the
//   type registry on every component of this object whose class has it, in component order. One
//   without a receiver logs a warning; a method that throws logs an error and the others still run.
//   A backward step fires nothing.
// - Sample() applies the playing state's pose at once (recorded); nothing moves in the stand-in.
// - Records: every Play and Sample is kept, in order, for tests and tools (Records()).
// - States are shared system values (scripts hold them); a state outlives its component harmlessly.
// Thread: main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class AnimationState {
 public:
  AnimationState(std::string name, Ref<AnimationClip> clip);

  const std::string& Name() const { return name_; }
  AnimationClip* Clip() const { return clip_.Get(); }
  float GetTime() const { return time_; }
  void SetTime(float time) { time_ = time; }
  float GetLength() const { return length_; }
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // time / length; 0 for a clip of no length.
  float GetNormalizedTime() const;
  void SetNormalizedTime(float value) { time_ = value * length_; }
  WrapMode GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  bool IsPlaying() const { return playing_; }

 private:
  friend class Animation;
  // Moves time on by `seconds` of playback; false when a Once state ran into its end (and stopped).
  bool Advance(float seconds);

  std::string name_;
  Ref<AnimationClip> clip_;
  float time_ = 0.0f;
  float length_ = 0.0f;
  float speed_ = 1.0f;
  WrapMode wrapMode_ = WrapMode::Once;
  bool playing_ = false;
};

class Animation final : public Component {
 public:
  struct Record {
    enum class Kind : std::uint8_t { Play, Sample };
    Kind kind;
    std::string state;
    float time = 0.0f;   // the state's time at the call
    float speed = 0.0f;  // the state's speed at the call
    std::int64_t frame = 0;
  };

  AnimationClip* GetClip() const { return clip_.Get(); }
  void SetClip(AnimationClip* clip);
  // Adds a state for the clip under `name` (the clip's asset name when empty); a name already used is
  // replaced. A null clip logs an error.
  void AddClip(AnimationClip* clip, std::string name = {});
  // The clip assets of the states, in the order they were added (content's `clips`).
  std::vector<Ref<AnimationClip>> GetClips() const;
  void SetClips(const std::vector<Ref<AnimationClip>>& clips);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  WrapMode GetWrapMode() const { return wrapMode_.value_or(WrapMode::Once); }
  void SetWrapMode(WrapMode mode);

  // Null when there is no state of that name.
  std::shared_ptr<AnimationState> GetState(std::string_view name) const;
  bool Play(std::string_view name);
  bool Play();  // the default clip
  void Stop();
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  void Sample();

  const std::vector<Record>& Records() const { return records_; }

 protected:
  void Update() override;

 private:
  void Note(Record::Kind kind, const AnimationState& state);
  void FireEvents(const AnimationState& state, float from, float passed);
  void SendEvent(const AnimationEvent& event, const AnimationState& state);

  Ref<AnimationClip> clip_;
  std::optional<WrapMode> wrapMode_;
  std::vector<std::shared_ptr<AnimationState>> states_;
  std::vector<Record> records_;
};

}  // namespace engine
