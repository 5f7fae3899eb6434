#include "foundation/diagnostics/fps.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Vantor::Utils {

namespace {
double RealTime(const engine::Component& c) { return c.GetSceneObject()->GetWorld().GetTime().RealtimeSinceStartup(); }
}  // namespace

void FPS::Start() {
  lastInterval = RealTime(*this);
  frames = 0;
}

void FPS::Update() {
  ++frames;
  const double now = RealTime(*this);
  if (now > lastInterval + updateInterval) {
    fps = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
  }
}

}  // namespace Vantor::Utils
