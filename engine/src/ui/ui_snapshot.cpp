// The UI record drawn through the rasteriser: canvas space to screen pixels per canvas mode, then
// each item's triangles.

#include "engine/ui/ui_snapshot.h"

#include "engine/core/world.h"
#include "engine/math/vector4.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_record.h"
#include "render/camera_projection.h"
#include "render/record_drawing.h"

#include <optional>

namespace engine {

namespace {

// Canvas space to screen pixels for one canvas; false when the canvas is seen from nowhere.
class CanvasProjection {
 public:
  explicit CanvasProjection(const UICanvasDraw& canvas) : canvasToWorld_(canvas.canvasToWorld) {
    if (const Camera* camera = canvas.camera.Get()) camera_.emplace(*camera);
    visible_ = camera_ || canvas.renderMode != Canvas::RenderMode::WorldSpace;
  }

  bool Visible() const { return visible_; }

  RasterVertex Place(const UIVertex& vertex, float groupAlpha) const {
    RasterVertex out;
    const Color color(vertex.color);
    out.color = Color(color.r, color.g, color.b, color.a * groupAlpha);
    out.uv = vertex.uv0;
    const Vector3 world = canvasToWorld_.MultiplyPoint(vertex.position);
    if (!camera_) {
      out.x = world.x;
      out.y = world.y;
      return out;
    }
    camera_->Place(world, out);
    return out;
  }

 private:
  Matrix4x4 canvasToWorld_;
  std::optional<CameraProjection> camera_;
  bool visible_ = false;
};

void DrawItem(Rasterizer& raster, const CanvasProjection& projection, const UIDrawItem& item) {
  const Texture2D* texture = item.texture.Get();
  const RasterTexture texels = texture ? RasterTexture::Of(*texture) : RasterTexture{};
  std::vector<RasterVertex> placed;
  placed.reserve(item.vertices.size());
  for (const UIVertex& vertex : item.vertices) placed.push_back(projection.Place(vertex, item.groupAlpha));
  // Indices come from mesh code of any graphic; one out of range drops its triangle only.
  for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3) {
    const std::uint32_t a = item.indices[i], b = item.indices[i + 1], c = item.indices[i + 2];
    if (a >= placed.size() || b >= placed.size() || c >= placed.size()) continue;
    raster.DrawTriangle(placed[a], placed[b], placed[c], texels);
  }
}

}  // namespace

Rasterizer UISnapshot::Draw(const UIFrameRecord& record, Color32 clear) { return Draw(record, RenderFrameRecord{}, clear); }

Rasterizer UISnapshot::Draw(const UIFrameRecord& record, const RenderFrameRecord& scene, Color32 clear) {
  // A frame without canvases has no UI record of its own; the renderers' record knows the screen too.
  const bool uiRecorded = record.frame != 0;
  Rasterizer raster(uiRecorded ? record.screenWidth : scene.screenWidth, uiRecorded ? record.screenHeight : scene.screenHeight,
                    clear);
  DrawRenderRecord(raster, scene);
  for (const UICanvasDraw& canvas : record.canvases) {
    const CanvasProjection projection(canvas);
    if (!projection.Visible()) continue;
    for (const UIDrawItem& item : canvas.items) DrawItem(raster, projection, item);
  }
  return raster;
}

bool UISnapshot::Save(World& world, const std::filesystem::path& path, std::string& error) {
  Rasterizer raster = Draw(UIDrawRecordOf(world), RenderRecordOf(world));
  return SavePng(path, raster.Width(), raster.Height(), raster.Pixels(), error);
}

}  // namespace engine
