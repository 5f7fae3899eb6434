/*
 * Drives the particle systems at and below this object as one effect: play once or looped,
 * emission on or off, and resizing. Systems() collects them on first use and the other methods go
 * through it. It also records each system's start delay at the same index, so the two lists must
 * stay in step.
 */
#include "view/render/particle_system_player.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::View {

// The flag is set even when nothing is found, so the search runs only once and systems added later
// are not picked up. Entries of dead systems stay in place, which keeps the delays aligned;
// callers skip them.
const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystemPlayer::Systems() {
  if (!gathered_) {
    gathered_ = true;
    for (engine::ParticleSystem* system : GetSceneObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      ps_.emplace_back(system);
      delays_.push_back(system->startDelay);
    }
  }
  return ps_;
}

void ParticleSystemPlayer::Awake() {
  // Without isStopLoop nothing is collected yet, and the systems keep their own settings.
  if (!isStopLoop) return;
  for (const auto& ref : Systems())
    if (engine::ParticleSystem* system = ref.Get()) {
      system->playOnAwake = false;
      system->loop = false;
    }
}

void ParticleSystemPlayer::PlayOnce(float delay) {
  const auto& systems = Systems();
  for (std::size_t i = 0; i < systems.size(); ++i)
    if (engine::ParticleSystem* system = systems[i].Get()) {
      system->Stop();
      // Built from the recorded delay, not the current one, so repeated calls do not add up: a
      // recorded 0.2 with a delay of 1 gives 1.2 each time.
      system->startDelay = delays_[i] + delay;
      system->Play();
    }
}

void ParticleSystemPlayer::PlayLoop() {
  for (const auto& ref : Systems())
    if (engine::ParticleSystem* system = ref.Get()) {
      system->loop = true;
      system->Play();
    }
}

void ParticleSystemPlayer::SetEmission(bool on) {
  isShow = on;
  for (const auto& ref : Systems())
    if (engine::ParticleSystem* system = ref.Get()) system->emissionEnabled = on;
}

void ParticleSystemPlayer::Hide() {
  // isShow remembers the last setting, so a repeated Hide or Show does not touch the systems.
  if (isShow) SetEmission(false);
}

void ParticleSystemPlayer::Show() {
  if (!isShow) SetEmission(true);
}

void ParticleSystemPlayer::Scale(float scale) {
  if (scale == currentScale) return;
  // The accepted scale is the divisor for the next call, so zero or a non-finite value is refused
  // and the old scale stays.
  if (scale == 0.0f || !std::isfinite(scale)) {
    engine::Log::Warning("ParticleSystemPlayer on '" + GetSceneObject()->GetName() + "': Scale(" + std::to_string(scale) +
                         ") ignored; it would leave no ratio for the next scale");
    return;
  }
  // The argument is an absolute scale while the systems already carry the current one. Going from
  // 2 to 3 multiplies by 1.5, so a start size of 4 becomes 6.
  const float ratio = scale / currentScale;
  const auto scaled = [ratio](engine::MinMaxCurve curve) {
    curve.curveMultiplier = ratio;
    curve.constantMin *= ratio;
    curve.constantMax *= ratio;
    return curve;
  };
  for (const auto& ref : Systems())
    if (engine::ParticleSystem* system = ref.Get()) {
      system->startSize *= ratio;
      // The velocity settings are changed in a local value and take effect when they are set back
      // below.
      engine::VelocityOverLifetime velocity = system->GetVelocityOverLifetime();
      velocity.x = scaled(velocity.x);
      velocity.y = scaled(velocity.y);
      velocity.z = scaled(velocity.z);
      system->SetVelocityOverLifetime(velocity);
    }
  currentScale = scale;
}

void RegisterParticleSystemPlayer() {
  engine::ClassBuilder<ParticleSystemPlayer>("ParticleSystemPlayer")
      .Base<engine::Component>()
      .ContentField("isStopLoop", &ParticleSystemPlayer::isStopLoop);
}

}  // namespace Vantor::View
