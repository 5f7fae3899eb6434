#pragma once
// UiRecorder: keeps the World's UI draw record (ui_draw_record.h) up to date, refreshing only what
// changed. Each item carries the versions it was made under (its graphic's mesh and material, its
// transform's world placement); the canvases and their items are gathered again only when the
// hierarchy, the canvases or the set of enabled graphics changed. A rebuilt graphic lists its item
// as out of date, so a frame in which nothing moved and no group changed visits only those items.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/matrix4x4.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_record.h"

namespace engine {

class Transform;
class UiSystem;
class World;

class UiRecorder {
 public:
  // Brings the record up to date with the canvases of `system` (after the frame's rebuilds).
  void Update(World& world, const UiSystem& system);
  const UIFrameRecord& Record() const { return record_; }
  // The graphic's mesh or material was rebuilt: its item (if the record holds one) is refreshed by the
  // next Update, or at once with `refreshNow` (the UI stage's rebuilds) when the graphic has not moved.
  void ItemOutOfDate(Graphic& graphic, bool refreshNow);

 private:
  struct Stamp {
    Ref<Graphic> graphic;
    // The graphic's transform, found at the gather: an object keeps its transform for life, so it
    // is good while `graphic` is.
    const Transform* transform = nullptr;
    std::uint64_t mesh = 0;
    std::uint64_t material = 0;
    std::uint64_t placement = 0;
    // The graphic's space to canvas space, made under `placement`: a rebuilt mesh of an object that
    // did not move reuses it.
    Matrix4x4 toCanvas = Matrix4x4::identity;
    bool fresh = true;  // nothing taken from the graphic yet
    bool listed = false;  // in outOfDate_
  };
  struct ItemSlot {
    std::size_t canvas = 0;
    std::size_t item = 0;
  };
  // The canvas's world-to-canvas matrix, inverted only when an item needs it.
  class CanvasSpace {
   public:
    explicit CanvasSpace(const Matrix4x4& canvasToWorld) : canvasToWorld_(canvasToWorld) {}
    const Matrix4x4& WorldToCanvas();

   private:
    const Matrix4x4& canvasToWorld_;
    std::optional<Matrix4x4> worldToCanvas_;  // made only when asked (most refreshes never ask)
  };
  // Parallel to record_.canvases: the canvas, and per item its stamp.
  struct CanvasState {
    Ref<Canvas> canvas;
    std::vector<Stamp> stamps;
  };

  // Whether the canvases are still in drawing order.
  bool OrderHolds() const;
  void Gather(const UiSystem& system);
  void GatherItems(Canvas& canvas, UICanvasDraw& draw, CanvasState& state, UICanvasDraw& oldDraw, CanvasState& oldState);
  // The canvas's own fields; false when the canvas is gone.
  bool RefreshCanvas(UICanvasDraw& draw, const CanvasState& state);
  void RefreshItem(UIDrawItem& item, Stamp& stamp, CanvasSpace& space, bool groupsChanged);
  // The same for an item whose graphic is known to be alive.
  void RefreshLiveItem(UIDrawItem& item, Stamp& stamp, Graphic& graphic, CanvasSpace& space, bool groupsChanged);
  // Whether the stamp's transform moved since the stamp was last refreshed (not for a fresh stamp).
  bool MovedSinceRefresh(const Stamp& stamp) const;

  UIFrameRecord record_;
  std::vector<CanvasState> states_;
  std::vector<Graphic*> found_;  // scratch of a gather
  std::vector<ItemSlot> outOfDate_;  // items of rebuilt graphics, each once
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t canvasVersion_ = 0;
  std::uint64_t graphicsVersion_ = 0;
  std::uint64_t groupsVersion_ = 0;
  std::uint64_t placementVersion_ = 0;  // Transform::LatestWorldVersion() at the last refresh
};

}  // namespace engine
