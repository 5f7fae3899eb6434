// The state-machine animator stand-in: one layer of states, float parameters, normalised time stepped
// by the scaled clock.

#include "engine/animation/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/string_hash.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "core/exported_classes.h"

namespace engine {

namespace {
// Float parameter that PlaybackSpeed multiplies into the animator's own speed.
constexpr std::string_view kSpeedParameter = "speed";
}  // namespace

// True for the bare state name as well as for the layer-qualified path. Only hashes are compared,
// never the text itself.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  return Animator::StringToHash(name) == shortNameHash || Animator::StringToHash(name) == fullPathHash;
}

std::int32_t Animator::StringToHash(std::string_view text) { return engine::StringToHash(text); }

// Adds a state, or replaces the one of the same name. Both hashes are computed here once, so the
// lookups by hash need no text. A negative, NaN or infinite length is logged and leaves the list
// as it was.
void Animator::AddState(std::string name, float length, bool loop) {
  if (!(length >= 0.0f) || !std::isfinite(length)) {
    Log::Error("Animator.AddState: state '" + name + "' needs a finite length of 0 or more");
    return;
  }
  State state{name, length, loop, StringToHash(name), StringToHash(std::string(kBaseLayer) + "." + name)};
  for (State& existing : states_)
    if (existing.name == name) {
      // Replacing in place keeps the index, so current_ still selects the same state if this one
      // is playing.
      existing = std::move(state);
      return;
    }
  states_.push_back(std::move(state));
}

// Creates the parameter or overwrites its value; SetFloat, in contrast, only changes a parameter
// that exists and warns otherwise.
void Animator::AddFloat(std::string name, float value) {
  for (auto& [n, v] : floats_)
    if (n == name) {
      v = value;
      return;
    }
  floats_.emplace_back(std::move(name), value);
}

bool Animator::HasState(std::int32_t hash) const {
  for (const State& s : states_)
    if (s.shortNameHash == hash || s.fullPathHash == hash) return true;
  return false;
}

// An unknown name gives 0 and a warning, so a returned 0 may also be a real value.
float Animator::GetFloat(std::string_view name) const {
  for (const auto& [n, v] : floats_)
    if (n == name) return v;
  Log::Warning("Animator.GetFloat: '" + GetSceneObject()->GetName() + "' has no float parameter '" + std::string(name) + "'");
  return 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  for (auto& [n, v] : floats_)
    if (n == name) {
      v = value;
      return;
    }
  Log::Warning("Animator.SetFloat: '" + GetSceneObject()->GetName() + "' has no float parameter '" + std::string(name) + "'");
}

// Null when current_ is no valid index, as when no state has been added; callers must test for it.
const Animator::State* Animator::Current() const { return current_ < states_.size() ? &states_[current_] : nullptr; }

// The animator's speed times the "speed" parameter if there is one: speed 2 with a parameter of
// 0.5 plays at 1. A parameter of 0 halts playback, and a negative product runs it backwards.
float Animator::PlaybackSpeed() const {
  for (const auto& [n, v] : floats_)
    if (n == kSpeedParameter) return speed_ * v;
  return speed_;
}

// Returns a snapshot that later updates do not change. Another layer, or having no current state,
// gives a default-constructed info. Unlike Play, this takes no -1 for the layer.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0) {
    Log::Warning("Animator.GetCurrentAnimatorStateInfo: layer " + std::to_string(layer) + " does not exist (only 0)");
    return info;
  }
  const State* state = Current();
  if (!state) return info;
  // The reported speed is the combined one from PlaybackSpeed, not just the speed property.
  info.fullPathHash = state->fullPathHash;
  info.shortNameHash = state->shortNameHash;
  info.normalizedTime = normalizedTime_;
  info.length = state->length;
  info.speed = PlaybackSpeed();
  info.loop = state->loop;
  return info;
}

void Animator::Play(std::string_view stateName, int layer, std::optional<float> normalizedTime) {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return PlayIndex(i, layer, normalizedTime);
  Log::Warning("Animator.Play: '" + GetSceneObject()->GetName() + "' has no state '" + std::string(stateName) + "'");
}

// Takes either the short or the full-path hash; the first state in list order that matches is
// played.
void Animator::Play(std::int32_t stateHash, int layer, std::optional<float> normalizedTime) {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].shortNameHash == stateHash || states_[i].fullPathHash == stateHash)
      return PlayIndex(i, layer, normalizedTime);
  Log::Warning("Animator.Play: '" + GetSceneObject()->GetName() + "' has no state of hash " + std::to_string(stateHash));
}

// Common end of both Play overloads; index must be valid for states_. Layers -1 and 0 both mean
// the single layer, and a call for another one changes nothing and is not recorded.
void Animator::PlayIndex(std::size_t index, int layer, std::optional<float> normalizedTime) {
  if (layer != -1 && layer != 0) {
    Log::Warning("Animator.Play: layer " + std::to_string(layer) + " does not exist (only 0)");
    return;
  }
  // A NaN or infinite start time counts as not given, so it cannot get into normalizedTime_ and
  // stay there through later updates.
  if (normalizedTime && !std::isfinite(*normalizedTime)) normalizedTime.reset();
  // Without a start time, playing the current state again carries on from where it is, while
  // switching to another state starts at 0. The comparison needs the old current_, so the index is
  // assigned afterwards.
  if (normalizedTime)
    normalizedTime_ = *normalizedTime;
  else if (index != current_)
    normalizedTime_ = 0.0f;
  current_ = index;
  const std::int64_t frame = GetSceneObject() ? GetSceneObject()->GetWorld().GetTime().FrameCount() : 0;
  records_.push_back({states_[index].name, normalizedTime_, frame});
}

// Advances by the share of the state's length that passed: a delta of 0.5 s at speed 1 in a 2 s
// state adds 0.25. States of zero length stay where they are, which also avoids dividing by zero.
void Animator::Update() {
  const State* state = Current();
  if (!state || !(state->length > 0.0f)) return;
  const float delta = static_cast<float>(GetSceneObject()->GetWorld().GetTime().DeltaTime());
  normalizedTime_ += delta * PlaybackSpeed() / state->length;
  if (state->loop) {
    // Drops whole loops and works in both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    // The number of finished loops is not kept.
    normalizedTime_ -= std::floor(normalizedTime_);
  } else {
    // A state that does not loop holds at its end, or at its start when played backwards.
    normalizedTime_ = std::fmin(std::fmax(normalizedTime_, 0.0f), 1.0f);
  }
}

namespace {

// Writes the form that SetStatesFromContent reads. The hashes are left out because AddState
// computes them again from the name.
Variant StatesAsContent(const Animator& a) {
  Variant::List list;
  for (const Animator::State& s : a.States())
    list.emplace_back(Variant::Map{{"name", Variant(s.name)}, {"length", Variant(double(s.length))}, {"loop", Variant(s.loop)}});
  return Variant(std::move(list));
}

// Content form: [{name, length, loop?}].
void SetStatesFromContent(Animator& a, const Variant& states) {
  if (states.GetKind() != Variant::Kind::List) throw BindingError("Animator states: a list of {name, length, loop} expected");
  for (const Variant& entry : states.AsList()) {
    const Variant* name = entry.Find("name");
    const Variant* length = entry.Find("length");
    const Variant* loop = entry.Find("loop");
    if (!name || name->GetKind() != Variant::Kind::String || name->AsString().empty())
      throw BindingError("Animator states: each state needs a 'name'");
    if (!length || !length->IsNumeric()) throw BindingError("Animator states: state '" + name->AsString() + "' needs a 'length'");
    if (loop && loop->GetKind() != Variant::Kind::Bool) throw BindingError("Animator states: 'loop' must be a boolean");
    a.AddState(name->AsString(), static_cast<float>(length->AsNumber()), loop && loop->AsBool());
  }
}

Variant FloatsAsContent(const Animator& a) {
  Variant::Map map;
  for (const auto& [name, value] : a.Floats()) map.emplace_back(name, Variant(double(value)));
  return Variant(std::move(map));
}

// Content form: {name: value}.
void SetFloatsFromContent(Animator& a, const Variant& floats) {
  if (floats.GetKind() != Variant::Kind::Map) throw BindingError("Animator floats: a map of names to numbers expected");
  for (const auto& [name, value] : floats.AsMap()) {
    if (!value.IsNumeric()) throw BindingError("Animator floats: '" + name + "' must be a number");
    a.AddFloat(name, static_cast<float>(value.AsNumber()));
  }
}

}  // namespace

void RegisterAnimatorStateInfo() {
  ClassBuilder<AnimatorStateInfo>("AnimatorStateInfo", ClassKind::Value)
      .Field("fullPathHash", &AnimatorStateInfo::fullPathHash)
      .Field("shortNameHash", &AnimatorStateInfo::shortNameHash)
      .Field("normalizedTime", &AnimatorStateInfo::normalizedTime)
      .Field("length", &AnimatorStateInfo::length)
      .Field("speed", &AnimatorStateInfo::speed)
      .Field("loop", &AnimatorStateInfo::loop)
      .Method("IsName", &AnimatorStateInfo::IsName);
}

// Exposes the animator to the type system. The lambdas supply defaults for omitted arguments, and
// Play is registered twice, once by name and once by hash.
void RegisterAnimator() {
  ClassBuilder<Animator>("Animator")
      .Base<Component>()
      .Property("speed", &Animator::GetSpeed, &Animator::SetSpeed)
      .ContentProperty("states", &StatesAsContent, &SetStatesFromContent)
      .ContentProperty("floats", &FloatsAsContent, &SetFloatsFromContent)
      .Static("StringToHash", &Animator::StringToHash)
      .Method("AddState", [](Animator& a, std::string name, float length, std::optional<bool> loop) {
        a.AddState(std::move(name), length, loop.value_or(false));
      })
      .Method("AddFloat", [](Animator& a, std::string name, std::optional<float> value) { a.AddFloat(std::move(name), value.value_or(0.0f)); })
      .Method("HasState", [](const Animator& a, int layer, std::int32_t hash) { return layer == 0 && a.HasState(hash); })
      .Method("GetFloat", &Animator::GetFloat)
      .Method("SetFloat", &Animator::SetFloat)
      .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
      .Method("Play", [](Animator& a, std::string_view name, std::optional<int> layer, std::optional<float> t) {
        // An omitted layer becomes -1, which PlayIndex accepts as the one layer.
        a.Play(name, layer.value_or(-1), t);
      })
      .Method("Play", [](Animator& a, std::int32_t hash, std::optional<int> layer, std::optional<float> t) {
        a.Play(hash, layer.value_or(-1), t);
      });
}

}  // namespace engine
