#pragma once
// engine::ParticleSystem: the particle system stand-in. It emits nothing; it keeps the settings the
// game's effect code reads and writes, and records every play and stop for tests and tools.
//
// Contract
// - playOnAwake: a system plays by itself in the first Update after it becomes active and enabled,
//   when the flag is still set then (so a component that turns the flag off while the tree is being
//   made, in its Awake, stops the automatic play whatever the order of creation).
// - loop, startDelay, startSize, emissionEnabled: plain settings, recorded with each play.
// - Velocity over lifetime: three curves (x, y, z), each a multiplier and a constant range; read and
//   written as values (GetVelocityOverLifetime / SetVelocityOverLifetime), as the engine's module
//   copies are.
// - Play(): playing from now; Stop(): not playing. Both recorded (Records()).
// Thread: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

struct MinMaxCurve {
  float curveMultiplier = 1.0f;
  float constantMin = 0.0f;
  float constantMax = 0.0f;
};

struct VelocityOverLifetime {
  MinMaxCurve x;
  MinMaxCurve y;
  MinMaxCurve z;
};

class ParticleSystem final : public Component {
 public:
  struct Record {
    enum class Kind : std::uint8_t { Play, Stop };
    Kind kind;
    std::int64_t frame = 0;
    float startDelay = 0.0f;  // at the call
    bool loop = false;        // at the call
  };

  bool playOnAwake = true;
  bool loop = true;
  float startDelay = 0.0f;
  float startSize = 1.0f;
  bool emissionEnabled = true;

  const VelocityOverLifetime& GetVelocityOverLifetime() const { return velocity_; }
  void SetVelocityOverLifetime(const VelocityOverLifetime& velocity) { velocity_ = velocity; }
  MinMaxCurve GetVelocityX() const { return velocity_.x; }
  MinMaxCurve GetVelocityY() const { return velocity_.y; }
  MinMaxCurve GetVelocityZ() const { return velocity_.z; }
  void SetVelocityX(const MinMaxCurve& curve) { velocity_.x = curve; }
  void SetVelocityY(const MinMaxCurve& curve) { velocity_.y = curve; }
  void SetVelocityZ(const MinMaxCurve& curve) { velocity_.z = curve; }

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  const std::vector<Record>& Records() const { return records_; }

 protected:
  void OnEnable() override { autoPlayPending_ = true; }
  void Update() override;

 private:
  void Note(Record::Kind kind);

  VelocityOverLifetime velocity_;
  bool playing_ = false;
  bool autoPlayPending_ = false;
  std::vector<Record> records_;
};

}  // namespace engine
