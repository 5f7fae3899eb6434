#pragma once
// FPS: a frame-rate counter component. Every updateInterval seconds of real time it sets `fps` to
// the frames counted over the real time since the last update. It only computes the field; scenes
// and scripts read it.
// Thread: main thread.

#include "engine/core/component.h"

namespace Vantor::Utils {

class FPS final : public engine::Component {
 public:
  float updateInterval = 0.5f;
  double lastInterval = 0;  // real time of the last update (seconds since start-up)
  int frames = 0;
  float fps = 0;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Vantor::Utils
