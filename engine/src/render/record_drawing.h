#pragma once
// The renderers of a frame record drawn through their cameras (the first layer of a frame's picture).

namespace engine {

class Rasterizer;
struct RenderFrameRecord;

void DrawRenderRecord(Rasterizer& raster, const RenderFrameRecord& record);

}  // namespace engine
