#pragma once
// engine::ParticleSystemRenderer: the renderer of a particle system. It draws nothing in the stand-in
// (no mesh in the frame record); lengthScale, the stretch of stretched-billboard particles, is kept.
// Thread: main thread only.

#include "engine/render/renderer.h"

namespace engine {

class ParticleSystemRenderer final : public Renderer {
 public:
  float lengthScale = 2.0f;
};

}  // namespace engine
