/*
 * Registers the particle renderer with the script type system, exposing lengthScale on top of what
 * Renderer offers.
 */
#include "engine/render/particle_system_renderer.h"

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

void RegisterParticleSystemRenderer() {
  ClassBuilder<ParticleSystemRenderer>("ParticleSystemRenderer")
      .Base<Renderer>()
      .Field("lengthScale", &ParticleSystemRenderer::lengthScale);
}

}  // namespace engine
