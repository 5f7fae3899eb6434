#pragma once
// ParticleSystemPlayer: plays, loops, scales, hides and shows every particle system on its object and
// below (inactive ones included), gathered once at first use with their start delays; systems added
// later are not seen.
//
// Contract
// - Awake (with isStopLoop): every system's play-on-creation and looping are switched off.
// - PlayOnce(delay): each system stops and plays again with its gathered start delay + delay.
// - Hide/Show switch emission off and on, acting only on a change.
// - Scale(scale): ratio = scale / currentScale; start sizes times ratio; each velocity curve's multiplier
//   = ratio and its constant range times ratio. A scale of 0 (which would leave no ratio for the next
//   call) or one that is not finite is ignored with a warning.
// - Systems destroyed since the gathering are skipped.
// Not seen by scripts (content sets isStopLoop). Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace Vantor::View {

class ParticleSystemPlayer final : public engine::Component {
 public:
  bool isStopLoop = true;
  float currentScale = 1.0f;
  bool isShow = true;

  void PlayOnce(float delay);
  void PlayLoop();
  void Hide();
  void Show();
  void Scale(float scale);

  // The gathered systems (gathering them at the first call) and their start delays, in the same order.
  const std::vector<engine::Ref<engine::ParticleSystem>>& Systems();
  const std::vector<float>& Delays() {
    Systems();
    return delays_;
  }

 protected:
  void Awake() override;

 private:
  void SetEmission(bool on);

  bool gathered_ = false;
  std::vector<engine::Ref<engine::ParticleSystem>> ps_;
  std::vector<float> delays_;
};

}  // namespace Vantor::View
