#pragma once
// engine::RenderDump: the frame record of renderers (render_record.h) as text, for people and tests.
// Per camera: its path, depth, culling mask and item count; per item: its object path, renderer type,
// layer, sorting order, render queue, lightmap index, material (name and shader, "-" for none),
// keywords, the material's textures, the property block's values, and the mesh (name, "dynamic",
// vertex and triangle counts), then its world-space vertices (position, first texture coordinate,
// colour). Numbers have at most six significant digits.
// Thread: main thread only.

#include <filesystem>
#include <string>

namespace engine {

class World;
struct RenderFrameRecord;

class RenderDump {
 public:
  RenderDump() = delete;

  static std::string FrameRecord(const RenderFrameRecord& record);
  // The World's last record, written to `path` whole (a temporary file renamed over it). False with a
  // reason in `error`.
  static bool Save(World& world, const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
