#pragma once
// ParticleScaleAdjust: keeps the length scale of the particle renderer on its object at the object's
// world scale x factor, the world scale being the product of the x parts of the local scales of the
// object and its ancestors. When created and every frame; nothing without a particle renderer.
// Not seen by scripts (content sets factor). Thread: main thread only.

#include "engine/core/component.h"

namespace Vantor::View {

class ParticleScaleAdjust final : public engine::Component {
 public:
  float factor = 1.0f;

  // The product of the x parts of the local scales from the object up to its root.
  float WorldScaleX() const;

 protected:
  void Awake() override { Adjust(); }
  void Update() override { Adjust(); }

 private:
  void Adjust();
};

}  // namespace Vantor::View
