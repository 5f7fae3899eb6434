/*
 * Sets the length scale of the particle renderer on this object from the object's overall x scale
 * times a factor.
 */
#include "view/render/particle_scale_adjust.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/particle_system_renderer.h"
#include "exported_classes.h"

namespace Vantor::View {

// Multiplies the local x scales from this object up to the root: 2, 0.5 and 3 give 3. Rotations
// are left out.
float ParticleScaleAdjust::WorldScaleX() const {
  float scale = 1.0f;
  for (const engine::Transform* t = GetTransform(); t; t = t->GetParent()) scale *= t->GetLocalScale().x;
  return scale;
}

void ParticleScaleAdjust::Adjust() {
  if (auto* renderer = GetSceneObject()->GetComponent<engine::ParticleSystemRenderer>())
    renderer->lengthScale = WorldScaleX() * factor;
}

void RegisterParticleScaleAdjust() {
  engine::ClassBuilder<ParticleScaleAdjust>("ParticleScaleAdjust")
      .Base<engine::Component>()
      .ContentField("factor", &ParticleScaleAdjust::factor);
}

}  // namespace Vantor::View
