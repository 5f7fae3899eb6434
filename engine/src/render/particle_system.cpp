/*
 * Keeps a particle system's settings and play state, and notes each Play and Stop as a record;
 * nothing here moves or draws particles. Update starts the system if playOnAwake is set and it is
 * not already playing. Note stamps a record with the frame, startDelay and loop of that moment, so
 * later changes to the fields leave earlier records as they were.
 */
#include "engine/render/particle_system.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "core/exported_classes.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  Note(Record::Kind::Play);
}

void ParticleSystem::Stop() {
  playing_ = false;
  Note(Record::Kind::Stop);
}

// The pending flag is cleared before the test, so playOnAwake counts only at that one Update:
// turning it on afterwards starts nothing.
void ParticleSystem::Update() {
  if (!autoPlayPending_) return;
  autoPlayPending_ = false;
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Note(Record::Kind kind) {
  // Without a scene object there is no world to ask for the time, so the frame is recorded as 0.
  const std::int64_t frame = GetSceneObject() ? GetSceneObject()->GetWorld().GetTime().FrameCount() : 0;
  records_.push_back({kind, frame, startDelay, loop});
}

void RegisterMinMaxCurve() {
  ClassBuilder<MinMaxCurve>("MinMaxCurve", ClassKind::Value)
      .Constructor<>()
      .Field("curveMultiplier", &MinMaxCurve::curveMultiplier)
      .Field("constantMin", &MinMaxCurve::constantMin)
      .Field("constantMax", &MinMaxCurve::constantMax);
}

void RegisterParticleSystem() {
  ClassBuilder<ParticleSystem>("ParticleSystem")
      .Base<Component>()
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Property("velocityX", &ParticleSystem::GetVelocityX, &ParticleSystem::SetVelocityX)
      .Property("velocityY", &ParticleSystem::GetVelocityY, &ParticleSystem::SetVelocityY)
      .Property("velocityZ", &ParticleSystem::GetVelocityZ, &ParticleSystem::SetVelocityZ)
      .Property("isPlaying", &ParticleSystem::IsPlaying)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace engine
