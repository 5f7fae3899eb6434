/*
 * Turns a frame record into readable text, a block per camera with its items and image passes, and
 * can save that text to a file. FrameRecord does the formatting from the record alone; Save gives
 * it the record of a world and passes the text to the atomic file writer. The script bindings work
 * on the current world and turn a failed save into an exception.
 */
#include "engine/render/render_dump.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/render_record.h"
#include "core/atomic_file.h"
#include "core/exported_classes.h"
#include "ui/ui_format.h"

namespace engine {

namespace {

using ui_format::Number;
using ui_format::Text;

std::string TextureName(const Texture2D* texture) { return texture ? texture->GetName() : std::string("-"); }

// Four-component values go to Text as a Color, x to w in the order of its components.
std::string ValueText(const PropertySheet::Entry& entry) {
  switch (entry.kind) {
    case PropertyValue::Kind::Float: return Number(entry.number);
    case PropertyValue::Kind::Vector:
      return Text(Color(entry.vector.x, entry.vector.y, entry.vector.z, entry.vector.w));
    case PropertyValue::Kind::Texture: return TextureName(entry.texture.Get());
  }
  // Reached only by a kind that has no case above; the dump then shows nothing after the "=".
  return {};
}

// The uv and color lists are read with the vertex index, so both must be at least as long as the
// vertices; FillMesh in the render system resizes them to that length.
void WriteItem(std::ostringstream& out, const RenderDrawItem& item) {
  out << "  " << item.path << ": " << item.rendererType << ", layer " << item.layer << ", order " << item.sortingOrder
      << ", queue " << item.renderQueue << ", lightmap " << item.lightmapIndex;
  if (!item.staticBatch.empty()) out << ", static batch " << item.staticBatch;
  out << "\n";
  // A material with an empty name prints the same "-" as no material, and its shader name is then
  // left out.
  out << "    material " << (item.materialName.empty() ? std::string("-") : item.materialName + " (" + item.shaderName + ")")
      << ", keywords";
  if (item.keywords.empty()) out << " -";
  for (const std::string& keyword : item.keywords) out << " " << keyword;
  out << ", textures";
  if (item.textures.empty()) out << " -";
  for (const auto& [name, texture] : item.textures) out << " " << name << "=" << TextureName(texture.Get());
  out << "\n    block";
  if (item.propertyBlock.Empty()) out << " -";
  for (const PropertySheet::Entry& entry : item.propertyBlock.Entries()) out << " " << entry.name << "=" << ValueText(entry);
  // Whole triples only: 7 indices are reported as 2 triangles.
  out << "\n    mesh " << item.meshName << (item.dynamicMesh ? " dynamic" : "") << ", " << item.vertices.size()
      << " vertices, " << item.indices.size() / 3 << " triangles\n";
  for (std::size_t i = 0; i < item.vertices.size(); ++i)
    out << "      " << Text(item.vertices[i]) << " uv " << Text(item.uv[i]) << " color " << Text(item.colors[i]) << "\n";
}

void WritePass(std::ostringstream& out, const RenderImagePass& pass) {
  out << "  pass " << pass.effectType << ": material " << pass.materialName << " (" << pass.shaderName << ")";
  for (const PropertySheet::Entry& entry : pass.properties.Entries()) out << " " << entry.name << "=" << ValueText(entry);
  out << "\n";
}

}  // namespace

std::string RenderDump::FrameRecord(const RenderFrameRecord& record) {
  std::ostringstream out;
  out << "frame " << record.frame << ", " << record.cameras.size() << " cameras\n";
  for (const RenderCameraDraw& camera : record.cameras) {
    out << "camera " << camera.path << ": depth " << Number(camera.depth) << ", mask " << camera.cullingMask << ", "
        << camera.items.size() << " renderers";
    if (!camera.passes.empty()) out << ", " << camera.passes.size() << " image passes";
    out << "\n";
    for (const RenderDrawItem& item : camera.items) WriteItem(out, item);
    for (const RenderImagePass& pass : camera.passes) WritePass(out, pass);
  }
  return out.str();
}

bool RenderDump::Save(World& world, const std::filesystem::path& path, std::string& error) {
  // The record is taken as it was last made; saving does not make a new one.
  return detail::WriteFileAtomically(path, FrameRecord(RenderRecordOf(world)), error);
}

void RegisterRenderDump() {
  ClassBuilder<RenderDump>("RenderDump")
      .Static("FrameRecord", [] { return RenderDump::FrameRecord(RenderRecordOf(World::Current())); })
      .Static("Save", [](const std::string& path) {
        std::string error;
        // Scripts get no error string to look at, so the text of the failure travels in the
        // exception.
        if (!RenderDump::Save(World::Current(), path, error)) throw std::runtime_error("RenderDump.Save: " + error);
      });
}

}  // namespace engine
