#pragma once
// The draw record of the UI: what every canvas would draw this frame, as plain data for tests, the UI
// dump and a rasteriser. The UI stage makes it after the rebuilds, so it shows the frame's final
// meshes; between frames it holds the last frame's.
//
// - Canvases: every canvas with a draw list of its own (a root canvas, or a nested one that overrides
//   sorting), in drawing order: ascending sorting order, then camera depth (an overlay canvas counts
//   as above every camera), then the order the canvases were enabled.
// - Items: the active and enabled graphics of a canvas in hierarchy order (depth first, in sibling
//   order; a nested canvas without its own list draws in place), later ones over earlier ones.
//   Vertices are in the canvas's own space (its local x, y, z); canvasToWorld takes them to the
//   world, where an overlay canvas's world units are screen pixels and other canvases are seen through
//   `camera`. Vertex colours carry the graphic's colour; `groupAlpha` (the canvas groups above it)
//   multiplies them when drawn, and `color` is the graphic's colour with that alpha applied.
// - An item is refreshed only when its graphic was rebuilt, moved, or its groups or hierarchy
//   changed, so a frame in which one graphic changes costs one item.
//
// Thread: main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class World;

struct UIDrawItem {
  std::string path;  // the graphic's object, "Canvas/Panel/Icon"
  InstanceId graphicId = 0;
  std::string graphicType;  // "Image", "RawImage", ...
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  Color color;
  float groupAlpha = 1.0f;
  Ref<Material> material;
  Ref<Texture2D> texture;  // null: plain white
};

struct UICanvasDraw {
  std::string path;
  InstanceId canvasId = 0;
  Canvas::RenderMode renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  float scaleFactor = 1.0f;
  Matrix4x4 canvasToWorld = Matrix4x4::identity;
  Ref<Camera> camera;  // null: the screen itself
  std::vector<UIDrawItem> items;
};

struct UIFrameRecord {
  std::int64_t frame = 0;  // the frame the record was made in (0: none yet)
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<UICanvasDraw> canvases;
};

// The World's last record.
const UIFrameRecord& UIDrawRecordOf(World& world);

}  // namespace engine
