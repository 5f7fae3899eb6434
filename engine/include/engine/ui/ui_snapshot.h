#pragma once
// engine::UISnapshot: a picture of a recorded frame, for people to look at and for golden images.
//
// What it draws, in order, on a screen of the record's size cleared to `clear`:
// - the renderers of the frame record (render/render_record.h), camera by camera in depth order, each
//   item's triangles in world space through its camera onto its pixel rectangle, textured by its main
//   texture with its vertex colours;
// - the canvases of the draw record in their drawing order, each item's triangles over the earlier
//   ones. Canvas space goes through canvasToWorld; an overlay canvas (or a camera canvas without its
//   camera) is then in screen pixels, a camera or world-space canvas goes through its camera's view
//   and projection onto that camera's pixel rectangle. A world-space canvas without a camera is not
//   drawn (nothing says where it would be seen from).
// - Each vertex colour is multiplied by the item's group alpha; texture: the item's, else white.
//   Sampling is nearest; blending is the rasteriser's one alpha blend (render/rasterizer.h).
//
// Thread: main thread only (it reads cameras and textures of the World).

#include <filesystem>
#include <string>

#include "engine/math/color32.h"
#include "engine/render/rasterizer.h"
#include "engine/ui/ui_draw_record.h"

namespace engine {

class World;
struct RenderFrameRecord;

class UISnapshot {
 public:
  UISnapshot() = delete;

  static constexpr Color32 kClear{0, 0, 0, 255};

  // The picture of `record`; a record with no screen size gives an empty image. With `scene`, a UI
  // record not made yet (no canvas ever) takes the screen size of the renderers' record.
  static Rasterizer Draw(const UIFrameRecord& record, Color32 clear = kClear);
  // The same with the renderers of `scene` first.
  static Rasterizer Draw(const UIFrameRecord& record, const RenderFrameRecord& scene, Color32 clear = kClear);
  // The picture of the World's last frame, written as a PNG whole (temporary file renamed into
  // place). False with a reason in error.
  static bool Save(World& world, const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
