/*
 * Keeps two texts up to date for display: memory, rebuilt from the world's memory facts on every
 * Update, and framerate, renewed once per updateInterval. Start sets the countdown timeleft, and
 * Update runs it down while accum and frames collect the samples of the current window.
 */
#include "foundation/diagnostics/profiler_panel.h"

#include <charconv>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"

namespace Vantor::Utils {

namespace {

// Divides as double and narrows last, so large byte counts keep their precision up to the final
// step: 1572864 bytes give 1.5.
float Megabytes(std::uint64_t bytes) { return static_cast<float>(static_cast<double>(bytes) / (1 << 20)); }

std::string Line(const char* label, float mb) {
  char buffer[32];
  // Shortest form that reads back as the same float, so the number of decimals varies from line to
  // line.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, mb);
  return std::string(label) + ":" + std::string(buffer, result.ptr) + "MB";
}

}  // namespace

void ProfilerPanel::Start() { timeleft = updateInterval; }

void ProfilerPanel::Update() {
  engine::World& world = GetSceneObject()->GetWorld();
  const engine::MemoryUse& use = world.Facts().memory;
  totalAllocatedMb = Megabytes(use.totalAllocatedBytes);
  totalReservedMb = Megabytes(use.totalReservedBytes);
  unusedReservedMb = Megabytes(use.unusedReservedBytes);
  managedHeapSizeMb = Megabytes(use.managedHeapSizeBytes);
  managedHeapUsedMb = Megabytes(use.managedHeapUsedBytes);
  memory = Line("TotalAllocatedMemory", totalAllocatedMb) + "\n" + Line("TotalReservedMemory", totalReservedMb) + "\n" +
           Line("UnusedReservedMemory", unusedReservedMb) + "\n" + Line("ManagedHeapSize", managedHeapSizeMb) + "\n" +
           Line("ManagedHeapUsed", managedHeapUsedMb);

  const engine::FrameTime& time = world.GetTime();
  const double delta = time.DeltaTime();
  timeleft -= static_cast<float>(delta);
  // A frame with zero delta would divide by zero, so it is left out of the average. It doesn't
  // move timeleft either, so during such frames framerate stays as it is while memory still
  // refreshes.
  if (delta > 0) {
    accum += static_cast<float>(time.TimeScale() / delta);
    ++frames;
  }
  if (timeleft <= 0) {
    // The mean of the per-frame rates, rounded. At time scale 1, deltas of 0.02 and 0.025 add 50
    // and 40, so accum is 90 over 2 frames and the text is "45". A window that closes without a
    // counted frame shows "0".
    framerate = std::to_string(frames > 0 ? static_cast<long>(std::lround(accum / frames)) : 0L);
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
  }
}

void RegisterProfilerPanel() {
  engine::ClassBuilder<ProfilerPanel>("Vantor.Utils.ProfilerPanel")
      .Base<engine::Component>()
      .Field("updateInterval", &ProfilerPanel::updateInterval)
      .Field("timeleft", &ProfilerPanel::timeleft)
      .Field("accum", &ProfilerPanel::accum)
      .Field("frames", &ProfilerPanel::frames)
      .Field("framerate", &ProfilerPanel::framerate)
      .Field("memory", &ProfilerPanel::memory);
}

}  // namespace Vantor::Utils
