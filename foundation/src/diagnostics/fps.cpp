/*
 * Measures the frame rate over windows of real time. Start opens a window; Update counts frames
 * and, once more than updateInterval has passed, stores the average in fps and opens the next
 * window.
 */
#include "foundation/diagnostics/fps.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"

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
    // Divides by the time that really passed, not by updateInterval, so a window that closes late
    // still averages correctly: 30 frames in 0.5 s give 60.
    fps = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
  }
}

void RegisterFPS() {
  engine::ClassBuilder<FPS>("Vantor.Utils.FPS")
      .Base<engine::Component>()
      .Field("updateInterval", &FPS::updateInterval)
      .Field("lastInterval", &FPS::lastInterval)
      .Field("frames", &FPS::frames)
      .Field("fps", &FPS::fps);
}

}  // namespace Vantor::Utils
