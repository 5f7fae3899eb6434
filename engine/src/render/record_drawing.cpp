/*
 * Hands the triangles of a frame record to a rasterizer, cameras in record order and items in
 * their recorded order within a camera. The recorded vertices are already in world space, so each
 * camera only has to project them.
 */
#include "render/record_drawing.h"

#include <vector>

#include "engine/render/rasterizer.h"
#include "engine/render/render_record.h"
#include "render/camera_projection.h"

namespace engine {

void DrawRenderRecord(Rasterizer& raster, const RenderFrameRecord& record) {
  std::vector<RasterVertex> placed;
  for (const RenderCameraDraw& draw : record.cameras) {
    const Camera* camera = draw.camera.Get();
    // The record only refers to its camera: one that is gone by now is skipped with its items.
    if (!camera) continue;
    const CameraProjection projection(*camera);
    for (const RenderDrawItem& item : draw.items) {
      const Texture2D* texture = item.mainTexture.Get();
      const RasterTexture texels = texture ? RasterTexture::Of(*texture) : RasterTexture{};
      placed.resize(item.vertices.size());
      for (std::size_t i = 0; i < item.vertices.size(); ++i) {
        projection.Place(item.vertices[i], placed[i]);
        placed[i].uv = item.uv[i];
        placed[i].color = item.colors[i];
      }
      // A trailing incomplete triple is dropped: with 7 indices, i takes only 0 and 3.
      for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3) {
        const std::uint32_t a = item.indices[i], b = item.indices[i + 1], c = item.indices[i + 2];
        if (a >= placed.size() || b >= placed.size() || c >= placed.size()) continue;
        raster.DrawTriangle(placed[a], placed[b], placed[c], texels);
      }
    }
  }
}

}  // namespace engine
