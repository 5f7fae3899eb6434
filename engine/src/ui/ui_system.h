#pragma once
// UiSystem: the World's UI state: its enabled canvases, the graphics waiting for a rebuild and the
// draw record. It runs the UI stage of the frame (after LateUpdate): root canvases scaled and placed,
// the layout step, the rebuilds, then the record. Only engine UI sources include this.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"

namespace engine {

class Canvas;
class Component;
class World;

class UiSystem final : public WorldSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  static UiSystem& Of(const Component& component);

  void RunFrameStage(FrameStage stage) override;
  const char* SystemName() const override { return "UiSystem"; }

  // --- Canvases.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Enabled canvases in the order they were enabled.
  const std::vector<Ref<Canvas>>& Canvases() const { return canvases_; }
  // Grows whenever a canvas is enabled, disabled or changes a setting that decides which canvas a
  // graphic belongs to; with the World's hierarchy version it keeps cached canvas lookups honest.
  std::uint64_t CanvasVersion() const { return canvasVersion_; }
  void CanvasesChanged() { ++canvasVersion_; }
  // Scales (through its CanvasScaler) and places one root canvas; every enabled one.
  void PlaceCanvas(Canvas& canvas);
  void PlaceCanvases();

 private:
  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  std::uint64_t canvasVersion_ = 1;
};

}  // namespace engine
