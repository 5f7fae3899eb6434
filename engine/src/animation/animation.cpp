// The legacy clip player: states by name, one playing at a time, stepped by the scaled clock.

#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "core/hook_call.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "core/exported_classes.h"

namespace engine {

// Plays named clips by moving each playing state's time forward every update and calling component
// methods as the clip's events are passed; it poses nothing itself. Clips become states in a list
// searched by name, and Play marks one state and clears the rest. Update then advances the marked
// state and hands the time before the step, with the distance covered, to the event code, which
// finds receivers through the type registry. Play and Sample also append to a list of records.
AnimationState::AnimationState(std::string name, Ref<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {
  // Length and wrap mode are copied here once; with a null clip both keep their defaults.
  if (AnimationClip* c = clip_.Get()) {
    length_ = c->Length();
    wrapMode_ = c->GetWrapMode();
  }
}

// A state of zero length reports 0 instead of dividing by zero.
float AnimationState::GetNormalizedTime() const { return length_ > 0.0f ? time_ / length_ : 0.0f; }

// Returns false once the state has run out. Speed 0 never ends a state.
bool AnimationState::Advance(float seconds) {
  time_ += seconds * speed_;
  if (wrapMode_ == WrapMode::Loop) {
    if (length_ > 0.0f) {
      // fmod keeps the sign, so backward play needs the added length: with length 2, 1.9 + 0.3
      // wraps to 0.2, and 0.1 - 0.3 gives -0.2, then 1.8.
      time_ = std::fmod(time_, length_);
      if (time_ < 0.0f) time_ += length_;
    }
    return true;
  }
  // The end counts only in the direction of travel, so a state resting at its end can still be
  // played backwards.
  if (time_ >= length_ && speed_ > 0.0f) {
    time_ = length_;
    return false;
  }
  if (time_ <= 0.0f && speed_ < 0.0f) {
    time_ = 0.0f;
    return false;
  }
  return true;
}

void Animation::SetClip(AnimationClip* clip) {
  clip_ = Ref<AnimationClip>(clip);
  // A state already under that name is kept, along with its time and settings.
  if (clip && !GetState(clip->GetName())) AddClip(clip);
}

void Animation::AddClip(AnimationClip* clip, std::string name) {
  if (!clip) {
    Log::Error("Animation.AddClip: the clip is null or destroyed");
    return;
  }
  if (name.empty()) name = clip->GetName();
  auto state = std::make_shared<AnimationState>(name, Ref<AnimationClip>(clip));
  // A mode set on the component overrides the clip's own, for states added later too.
  if (wrapMode_) state->SetWrapMode(*wrapMode_);
  for (auto& existing : states_)
    if (existing->Name() == name) {
      // A taken name gets a new state in the same slot, so names stay unique and the order holds;
      // holders of the old state keep a detached one.
      existing = std::move(state);
      return;
    }
  states_.push_back(std::move(state));
}

void Animation::SetWrapMode(WrapMode mode) {
  wrapMode_ = mode;
  for (auto& state : states_) state->SetWrapMode(mode);
}

std::vector<Ref<AnimationClip>> Animation::GetClips() const {
  std::vector<Ref<AnimationClip>> clips;
  clips.reserve(states_.size());
  for (const auto& state : states_) clips.emplace_back(state->Clip());
  return clips;
}

void Animation::SetClips(const std::vector<Ref<AnimationClip>>& clips) {
  // Adds to the existing states and removes none; a null entry is logged by AddClip and skipped.
  for (const auto& clip : clips) AddClip(clip.Get());
}

std::shared_ptr<AnimationState> Animation::GetState(std::string_view name) const {
  for (const auto& state : states_)
    if (state->Name() == name) return state;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  std::shared_ptr<AnimationState> chosen = GetState(name);
  // An unknown name changes nothing: whatever was playing goes on.
  if (!chosen) return false;
  for (auto& state : states_) state->playing_ = state == chosen;
  Note(Record::Kind::Play, *chosen);
  return true;
}

bool Animation::Play() {
  AnimationClip* clip = clip_.Get();
  return clip && Play(clip->GetName());
}

void Animation::Stop() {
  for (auto& state : states_) state->playing_ = false;
}

bool Animation::IsPlaying() const {
  for (const auto& state : states_)
    if (state->playing_) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  const auto state = GetState(name);
  return state && state->playing_;
}

void Animation::Sample() {
  for (const auto& state : states_)
    if (state->playing_) Note(Record::Kind::Sample, *state);
}

void Animation::Update() {
  const auto delta = static_cast<float>(GetSceneObject()->GetWorld().GetTime().DeltaTime());
  // By index and by shared copy (the list rule): an event's method may play, stop or add clips.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const std::shared_ptr<AnimationState> state = states_[i];
    if (!state->playing_) continue;
    // Taken before Advance, which may wrap or clamp the time; the event window has to start from
    // the unwrapped value.
    const float from = state->time_;
    // Cleared before the events go out, so that a method which calls Play on this state is not
    // overruled afterwards.
    if (!state->Advance(delta)) state->playing_ = false;
    FireEvents(*state, from, delta * state->speed_);
  }
}

void Animation::FireEvents(const AnimationState& state, float from, float passed) {
  const AnimationClip* clip = state.Clip();
  // Events are sent in forward play only; a paused or backward step sends none.
  if (!clip || clip->Events().empty() || !(passed > 0.0f)) return;
  const float length = state.GetLength();
  const bool loops = state.GetWrapMode() == WrapMode::Loop && length > 0.0f;
  const float to = loops ? from + passed : std::min(from + passed, length);
  // A step over many cycles is a stall: a few passes of the clip's events are plenty.
  constexpr int kMostCycles = 8;
  for (int cycle = 0; cycle < (loops ? kMostCycles : 1); ++cycle) {
    const float offset = static_cast<float>(cycle) * length;
    if (offset > to) break;
    for (const AnimationEvent& event : clip->Events()) {
      const float at = event.time + offset;
      // The window excludes its start and includes its end, so an event on the border of two steps
      // fires once. With length 2, from 1.9 and 0.3 passed, the window ends at 2.2, and an event
      // at 0.1 fires in cycle 1 as 2.1.
      if (at > from && at <= to) SendEvent(event, state);
    }
  }
}

void Animation::SendEvent(const AnimationEvent& event, const AnimationState& state) {
  SceneObject* object = GetSceneObject();
  // Collected as Refs first, since a called method may add or destroy components while the loop
  // runs.
  std::vector<Ref<Component>> receivers;
  for (Component* c : object->GetComponents()) receivers.emplace_back(c);
  bool received = false;
  for (const Ref<Component>& receiver : receivers) {
    Component* c = receiver.Get();
    const ClassInfo* cls = c ? TypeRegistry::Global().ClassOfObject(*c, nullptr) : nullptr;
    if (!cls || !cls->FindMethod(event.functionName)) continue;
    // Set before the call, so a method that throws is logged as failed but not also as having no
    // receiver.
    received = true;
    try {
      CallMethod(*cls, cls->FromObject(c), event.functionName, {});
    } catch (...) {
      Log::Error("Animation event '" + event.functionName + "' of clip '" + state.Name() + "' on '" + object->GetName() +
                 "' failed: " + detail::DescribeException(std::current_exception()));
    }
  }
  if (!received)
    Log::Warning("Animation event '" + event.functionName + "' of clip '" + state.Name() + "' on '" + object->GetName() +
                 "' has no receiver");
}

void Animation::Note(Record::Kind kind, const AnimationState& state) {
  const std::int64_t frame = GetSceneObject() ? GetSceneObject()->GetWorld().GetTime().FrameCount() : 0;
  records_.push_back({kind, state.Name(), state.GetTime(), state.GetSpeed(), frame});
}

void RegisterAnimationClip() {
  ClassBuilder<AnimationClip>("AnimationClip")
      .Base<Object>()
      .Property("length", &AnimationClip::Length)
      .Property("wrapMode", &AnimationClip::GetWrapMode);
}

void RegisterAnimationState() {
  ClassBuilder<AnimationState>("AnimationState")
      .Property("name", [](const AnimationState& s) { return s.Name(); })
      .Property("clip", &AnimationState::Clip)
      .Property("time", &AnimationState::GetTime, &AnimationState::SetTime)
      .Property("length", &AnimationState::GetLength)
      .Property("speed", &AnimationState::GetSpeed, &AnimationState::SetSpeed)
      .Property("normalizedTime", &AnimationState::GetNormalizedTime, &AnimationState::SetNormalizedTime)
      .Property("wrapMode", &AnimationState::GetWrapMode, &AnimationState::SetWrapMode)
      .Property("isPlaying", &AnimationState::IsPlaying);
}

void RegisterAnimation() {
  ClassBuilder<Animation>("Animation")
      .Base<Component>()
      .Property("clip", &Animation::GetClip, &Animation::SetClip)
      .Property("clips", &Animation::GetClips, &Animation::SetClips)
      .Property("isPlaying", [](const Animation& a) { return a.IsPlaying(); })
      .Property("wrapMode", &Animation::GetWrapMode, &Animation::SetWrapMode)
      .Method("GetClipCount", &Animation::GetClipCount)
      .Method("GetState", &Animation::GetState)
      .Method("AddClip", [](Animation& a, AnimationClip* clip, std::optional<std::string> name) {
        // A missing name becomes an empty one, which AddClip replaces with the clip's name.
        a.AddClip(clip, name.value_or(""));
      })
      .Method("Play", [](Animation& a, std::optional<std::string> name) { return name ? a.Play(*name) : a.Play(); })
      .Method("Stop", &Animation::Stop)
      .Method("IsPlaying", [](const Animation& a, std::string_view name) { return a.IsPlaying(name); })
      .Method("Sample", &Animation::Sample)
      .Enum<WrapMode>("WrapMode", {{"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}});
}

}  // namespace engine
