// engine::UIDump: the UI tree and the draw record as text.

#include "engine/ui/ui_dump.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_record.h"
#include "core/atomic_file.h"
#include "core/exported_classes.h"
#include "ui/ui_format.h"

namespace engine {

namespace {

using ui_format::Number;
using ui_format::Text;

// Writes the UI of a world as text in two forms: an indented tree of objects with their
// components, and the canvases and items of a draw record. Tree goes down the hierarchy with
// WriteObject, which has DescribeComponent put each component into words. DrawList reads the
// record it is given and refreshes nothing, so its vertices are those of the record's last update.
// Save joins both texts into one file, and the registration offers all three to scripts for the
// current world.
const char* ModeName(Canvas::RenderMode mode) {
  switch (mode) {
    case Canvas::RenderMode::ScreenSpaceOverlay: return "overlay";
    case Canvas::RenderMode::ScreenSpaceCamera: return "camera";
    case Canvas::RenderMode::WorldSpace: return "world";
  }
  return "?";
}

// Searches depth first and stops at the first canvas found. Neither the object's activity nor the
// canvas's enabled state is tested, so a switched-off UI still shows up in the dump.
bool HoldsCanvas(const Transform& t) {
  if (t.GetSceneObject()->GetComponent<Canvas>()) return true;
  for (const Transform* child : t.Children())
    if (HoldsCanvas(*child)) return true;
  return false;
}

std::string DescribeComponent(const Component& c) {
  // A graphic supplies its own description. The canvas classes are described here with their main
  // settings, and any other component falls back to its type name.
  if (const auto* graphic = dynamic_cast<const Graphic*>(&c)) return graphic->Describe();
  if (const auto* canvas = dynamic_cast<const Canvas*>(&c))
    return std::string("Canvas ") + ModeName(canvas->GetRenderMode()) + " order=" +
           std::to_string(canvas->GetSortingOrder()) + " scale=" + Number(canvas->GetScaleFactor()) +
           (canvas->IsRootCanvas() ? "" : " nested");
  if (const auto* group = dynamic_cast<const CanvasGroup*>(&c))
    return "CanvasGroup alpha=" + Number(group->GetAlpha()) + (group->GetInteractable() ? "" : " not-interactable") +
           (group->GetBlocksRaycasts() ? "" : " no-raycasts");
  if (const auto* scaler = dynamic_cast<const CanvasScaler*>(&c))
    return scaler->GetUiScaleMode() == CanvasScaler::ScaleMode::ScaleWithScreenSize
               ? "CanvasScaler reference=" + Text(scaler->GetReferenceResolution()) +
                     " match=" + Number(scaler->GetMatchWidthOrHeight())
               : "CanvasScaler constant=" + Number(scaler->GetScaleFactor());
  return c.TypeName();
}

const char* Activity(const SceneObject& object) {
  if (object.ActiveInHierarchy()) return "active";
  // "inactive above" means that the object's own flag is on but an ancestor is off; "inactive"
  // means that its own flag is off, whatever the ancestors say.
  return object.ActiveSelf() ? "inactive above" : "inactive";
}

void WriteObject(std::ostream& out, const Transform& t, int depth) {
  const SceneObject& object = *t.GetSceneObject();
  // Two spaces for each level, so an object at depth 3 is indented by 6. Its component lines go
  // two further, level with its children, and are told apart by the colon.
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out << indent << object.GetName() << " (" << Activity(object) << ")";
  if (const auto* rect = dynamic_cast<const RectTransform*>(&t)) out << " rect " << Text(rect->GetRect());
  out << " at " << Text(t.GetPosition()) << "\n";
  for (const Component* c : object.GetComponents()) {
    // The transform is itself among the components, and its rect and position already stand on the
    // object's line.
    if (c == &t) continue;
    out << indent << "  : " << DescribeComponent(*c) << (c->IsEnabled() ? "" : " (disabled)") << "\n";
  }
  for (const Transform* child : t.Children()) WriteObject(out, *child, depth + 1);
}

std::string MaterialText(const Material* material) {
  return material ? material->GetName() + " (" + material->ShaderName() + ")" : std::string("none");
}

}  // namespace

std::string UIDump::Tree(World& world, const Transform* root) {
  std::ostringstream out;
  // A given root is written even when no canvas lies in its subtree. Without one, root objects are
  // filtered by HoldsCanvas, but a root that passes is written whole, including branches that have
  // no canvas.
  if (root) {
    WriteObject(out, *root, 0);
    return out.str();
  }
  for (const SceneObject* object : world.RootObjects())
    if (HoldsCanvas(*object->GetTransform())) WriteObject(out, *object->GetTransform(), 0);
  return out.str();
}

std::string UIDump::DrawList(const UIFrameRecord& record) {
  std::ostringstream out;
  out << "frame " << record.frame << ", screen " << record.screenWidth << " x " << record.screenHeight << ", "
      << record.canvases.size() << " canvases\n";
  for (const UICanvasDraw& canvas : record.canvases) {
    // The record holds references, so a camera, texture or material may be absent here; "-" or
    // "none" is then printed instead of a name.
    const Camera* camera = canvas.camera.Get();
    out << "canvas " << canvas.path << ": " << ModeName(canvas.renderMode) << ", order " << canvas.sortingOrder
        << ", scale " << Number(canvas.scaleFactor) << ", camera " << (camera ? camera->GetName() : std::string("-"))
        << ", " << canvas.items.size() << " items\n";
    for (const UIDrawItem& item : canvas.items) {
      const Texture2D* texture = item.texture.Get();
      out << "  " << item.path << ": " << item.graphicType << ", " << item.vertices.size() << " vertices, "
          << item.indices.size() / 3 << " triangles, color " << Text(item.color) << ", alpha "
          << Number(item.groupAlpha) << ", material " << MaterialText(item.material.Get()) << ", texture "
          << (texture ? texture->GetName() : std::string("-")) << "\n";
      for (const UIVertex& v : item.vertices)
        out << "    " << Text(v.position) << " uv " << Text(v.uv0) << " color " << Text(v.color) << "\n";
    }
  }
  return out.str();
}

bool UIDump::Save(World& world, const std::filesystem::path& path, std::string& error) {
  // Tree ends each line itself, so the extra newline leaves a blank line between the two parts.
  const std::string text = Tree(world) + "\n" + DrawList(UIDrawRecordOf(world));
  return detail::WriteFileAtomically(path, text, error);
}

void RegisterUIDump() {
  // Scripts may leave out the root; it then becomes null, which selects every root object holding
  // a canvas.
  ClassBuilder<UIDump>("UIDump")
      .Static("Tree", [](std::optional<Transform*> root) { return UIDump::Tree(World::Current(), root.value_or(nullptr)); })
      .Static("DrawList", [] { return UIDump::DrawList(UIDrawRecordOf(World::Current())); })
      .Static("Save", [](const std::string& path) {
        std::string error;
        // The bool and error text of Save become an exception here, so a script cannot overlook a
        // failed write.
        if (!UIDump::Save(World::Current(), path, error)) throw std::runtime_error("UIDump.Save: " + error);
      });
}

}  // namespace engine
