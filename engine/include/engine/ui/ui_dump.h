#pragma once
// engine::UIDump: the UI as text, for people and for tests.
//
// Tree: every root object whose subtree holds a canvas (or the subtree of a given object), one object
// a line, indented by depth: its name, whether it is active in the hierarchy ("active"; "inactive" when
// its own flag is off; "inactive above" when an ancestor's is), its rectangle (local) and the world
// position of its pivot; then one line per component below it, starting ": ": a graphic's description
// (colour, sprite, text, ...), the settings of a canvas, a canvas group or a scaler, and the type name
// of any other component; " (disabled)" marks a disabled one.
//
// DrawList: the draw record (ui_draw_record.h): per canvas its settings and items, per item its
// object path, graphic type, vertex and triangle counts, colour with group alpha, material and
// texture, then its vertices (position, first texture coordinate, colour).
//
// Numbers are written with at most six significant digits.
// Thread: main thread only.

#include <filesystem>
#include <string>

namespace engine {

class Transform;
class World;
struct UIFrameRecord;

class UIDump {
 public:
  UIDump() = delete;

  static std::string Tree(World& world, const Transform* root = nullptr);
  static std::string DrawList(const UIFrameRecord& record);
  // The tree, a blank line and the draw list of the World's last record, written to `path` whole (a
  // temporary file renamed over it). False with a reason in `error` when it cannot be written.
  static bool Save(World& world, const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
