#pragma once
// ProfilerPanel: memory figures and a frame rate as text, for a debug overlay.
//
// Every frame: the engine's total allocated, total reserved and unused reserved memory and the
// managed heap's size and used size are read (megabytes) and `memory` becomes five lines
// "<label>:<value>MB"; the frame rate is accumulated, and every updateInterval seconds of (scaled)
// game time `framerate` becomes the rounded average. Frames of zero length (a paused game) are not
// counted, so the rate is never a division by zero.
// Thread: main thread.

#include <string>

#include "engine/core/component.h"

namespace Vantor::Utils {

class ProfilerPanel final : public engine::Component {
 public:
  float updateInterval = 1.0f;
  float timeleft = 0;
  float accum = 0;
  int frames = 0;
  std::string framerate;
  std::string memory;

  float totalAllocatedMb = 0;
  float totalReservedMb = 0;
  float unusedReservedMb = 0;
  float managedHeapSizeMb = 0;
  float managedHeapUsedMb = 0;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Vantor::Utils
