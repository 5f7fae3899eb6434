#pragma once
// engine::Animator: the state-machine animator stand-in, one layer ("Base Layer") of named states with
// lengths, and float parameters. engine::AnimatorStateInfo: what GetCurrentAnimatorStateInfo reads.
//
// Contract
// - States: AddState(name, length, loop) (content sets `states`: [{name, length, loop?}]); the first
//   state added is the default one, where the animator starts. Hashes are StringToHash of the name
//   (short) and of "Base Layer.<name>" (full path).
// - Float parameters: AddFloat(name, value) (content sets `floats`: {name: value}). Setting or reading
//   an undeclared one logs a warning and changes nothing (reads 0).
// - Each Update moves the current state's normalised time on by the scaled frame delta times the
//   playback speed (`speed`, times the float parameter "speed" when declared) over the state's
//   length. A looping state wraps into [0, 1); any other stops at 0 or 1. A state of no length stays.
// - Play(state, layer, normalizedTime) changes the state at once: `state` by name or by either hash;
//   layer -1 or 0 (others: warning, nothing); no normalised time starts a new state at 0 and keeps
//   the current one where it is. An unknown state logs a warning and changes nothing.
// - Records: every Play is kept (state, normalised time, frame) for tests and tools.
// Thread: main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

struct AnimatorStateInfo {
  std::int32_t fullPathHash = 0;
  std::int32_t shortNameHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;  // the playback speed the state runs at (parameter included)
  bool loop = false;

  // Whether the state is `name`, by short name or by full path ("Base Layer.<name>").
  bool IsName(std::string_view name) const;
};

class Animator final : public Component {
 public:
  struct State {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
  };
  struct PlayRecord {
    std::string state;
    float normalizedTime = 0.0f;
    std::int64_t frame = 0;
  };

  // The engine's 32-bit string hash (engine/core/string_hash.h), as state hashes use it.
  static std::int32_t StringToHash(std::string_view text);
  static constexpr std::string_view kBaseLayer = "Base Layer";

  // A length below 0 or not finite logs an error and adds nothing; a name already used is replaced.
  void AddState(std::string name, float length, bool loop = false);
  void AddFloat(std::string name, float value = 0.0f);
  const std::vector<State>& States() const { return states_; }
  const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }
  bool HasState(std::int32_t hash) const;

  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);

  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Layer 0 only; another layer gives an empty info (logged).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  void Play(std::string_view stateName, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
  void Play(std::int32_t stateHash, int layer = -1, std::optional<float> normalizedTime = std::nullopt);

  const std::vector<PlayRecord>& Records() const { return records_; }

 protected:
  void Update() override;

 private:
  const State* Current() const;
  float PlaybackSpeed() const;
  void PlayIndex(std::size_t index, int layer, std::optional<float> normalizedTime);

  std::vector<State> states_;
  std::vector<std::pair<std::string, float>> floats_;
  std::size_t current_ = 0;
  float normalizedTime_ = 0.0f;
  float speed_ = 1.0f;
  std::vector<PlayRecord> records_;
};

}  // namespace engine
