#pragma once
// UiSystem: the World's UI state: its enabled canvases, the graphics waiting for a rebuild and the
// draw record. It runs the UI stage of the frame (after LateUpdate): root canvases scaled and placed,
// the layout step, the rebuilds, then the record. Only engine UI sources include this.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_mesh_builder.h"
#include "ui/ui_recorder.h"

namespace engine {

class Canvas;
class CanvasScaler;
class Component;
class Graphic;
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
  // Enabled scalers, so that placing a canvas without one (most of them) looks for none.
  void ScalerEnabled(CanvasScaler& scaler);
  void ScalerDisabled(CanvasScaler& scaler);

  // --- Graphics.
  // Queues a marked graphic for the next rebuild pass (the graphic keeps the flag that it is queued,
  // and its slot).
  void EnqueueRebuild(Graphic& graphic);
  // A queued graphic is being destroyed: its slot is emptied, so no pass reaches it.
  void DropFromRebuilds(const Graphic& graphic);
  // Rebuilds every queued graphic once; marks made meanwhile queue for the next pass.
  void RebuildGraphics();
  // The one builder every rebuild fills (its buffers grow once and are reused).
  UIMeshBuilder& Builder() { return builder_; }
  // A graphic was enabled, disabled or destroyed: the draw lists must gather their graphics again.
  void GraphicsChanged() { ++graphicsVersion_; }
  std::uint64_t GraphicsVersion() const { return graphicsVersion_; }
  // A canvas group changed its alpha or was enabled or disabled: group alphas must be read again.
  void GroupsChanged() { ++groupsVersion_; }
  std::uint64_t GroupsVersion() const { return groupsVersion_; }

  // --- The draw record, made at the end of every UI stage.
  const UiRecorder& Recorder() const { return recorder_; }
  // A graphic's mesh or material was rebuilt (in the UI stage or by a direct Rebuild()).
  void GraphicRebuilt(Graphic& graphic) { recorder_.ItemOutOfDate(graphic, inRebuildPass_); }

 private:
  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  std::uint64_t canvasVersion_ = 1;
  std::vector<Ref<CanvasScaler>> enabledScalers_;
  // Plain pointers, kept honest by DropFromRebuilds: a weak reference per entry costs a life-block
  // visit at every mark, every rebuild and every release.
  std::vector<Graphic*> rebuildQueue_;
  std::vector<Graphic*> rebuilding_;  // the queue being worked through, kept for its capacity
  // Within the UI stage's rebuilds, whose results the record takes at once (a script's own Rebuild()
  // between stages waits for the next Update, so the record keeps showing the last frame).
  bool inRebuildPass_ = false;
  UIMeshBuilder builder_;
  std::uint64_t graphicsVersion_ = 1;
  std::uint64_t groupsVersion_ = 1;
  UiRecorder recorder_;
};

}  // namespace engine
