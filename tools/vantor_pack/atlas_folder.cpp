/*
 * Turns a folder of PNG frames into a group of assets that refer to each other by name, all added
 * to the caller's bundle writer. PackAtlasFolder reads the settings first because the layout needs
 * the padding, then loads the frames, lays them out and describes the results as JSON. The
 * rectangles set by the layout go into both the atlas entries and the separate sprites, so the two
 * agree. AtlasWriter checks each payload before adding it, but assets already added stay in the
 * writer if a later step throws.
 */
#include "atlas_folder.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "asset_sources.h"
#include "frame_sheet.h"
#include "json_value.h"
#include "png_frames.h"

namespace vantor_pack {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDescription = "atlas.json";

// Also serves frames that atlas.json does not mention. The values stay as JSON because they are
// copied straight into the sprite fields.
struct FrameSettings {
  Json pivot = Json::array({0.5, 0.5});
  Json border = Json::array({0, 0, 0, 0});
};

struct AtlasSettings {
  int padding = 2;
  double pixelsPerUnit = 100;
  int tmpOrder = 0;
  std::string layerName;
  std::string material;
  std::map<std::string, FrameSettings> frames;
};

// Returns the list as it was read, so whole numbers stay whole in the packed value. `where` starts
// the error message and should name both the file and the field.
Json NumberList(const Json& value, std::size_t count, const std::string& where) {
  if (!value.is_array() || value.size() != count)
    throw std::runtime_error(where + " must be a list of " + std::to_string(count) + " numbers");
  for (const Json& n : value)
    if (!n.is_number()) throw std::runtime_error(where + " must be a list of " + std::to_string(count) + " numbers");
  return value;
}

AtlasSettings ReadSettings(const fs::path& folder) {
  AtlasSettings settings;
  const fs::path file = folder / kDescription;
  // Without a description, the defaults of AtlasSettings apply.
  if (!fs::exists(file)) return settings;
  const std::string source = file.string();
  const Json json = ReadJsonFile(source);
  if (!json.is_object()) throw std::runtime_error(source + ": must be an object");
  // Both bounds are allowed. The range is tested as long long before narrowing to int, so
  // 4294967298 is refused instead of wrapping to 2. A number written as 2.0 is refused too, since
  // it is not stored as an integer.
  const auto integer = [&](const char* key, int low, int high, int fallback) {
    if (!json.contains(key)) return fallback;
    if (!json[key].is_number_integer() || json[key].get<long long>() < low || json[key].get<long long>() > high)
      throw std::runtime_error(source + ": \"" + key + "\" must be a whole number from " + std::to_string(low) + " to " +
                               std::to_string(high));
    return json[key].get<int>();
  };
  // A missing key and an empty text give the same result, which PackAtlasFolder relies on when it
  // decides whether to write `Mat`.
  const auto text = [&](const char* key) {
    if (!json.contains(key)) return std::string();
    if (!json[key].is_string()) throw std::runtime_error(source + ": \"" + key + "\" must be a text");
    return json[key].get<std::string>();
  };
  // Passing the current value as the fallback keeps each default in one place, the struct.
  settings.padding = integer("padding", 0, 64, settings.padding);
  settings.tmpOrder = integer("tmpOrder", -32768, 32767, settings.tmpOrder);
  if (json.contains("pixelsPerUnit")) {
    if (!json["pixelsPerUnit"].is_number() || !(json["pixelsPerUnit"].get<double>() > 0))
      throw std::runtime_error(source + ": \"pixelsPerUnit\" must be a number above 0");
    settings.pixelsPerUnit = json["pixelsPerUnit"].get<double>();
  }
  settings.layerName = text("LayerName");
  settings.material = text("material");
  if (json.contains("frames")) {
    if (!json["frames"].is_object()) throw std::runtime_error(source + ": \"frames\" must be an object");
    for (const auto& [name, frame] : json["frames"].items()) {
      const std::string where = source + ": frame \"" + name + "\"";
      if (!frame.is_object()) throw std::runtime_error(where + " must be an object");
      // Creates the entry with its defaults, so a frame that gives only a pivot keeps a zero
      // border. Even an empty object is recorded, and PackAtlasFolder then demands a PNG for it.
      FrameSettings& s = settings.frames[name];
      if (frame.contains("pivot")) s.pivot = NumberList(frame["pivot"], 2, where + " pivot");
      if (frame.contains("border")) s.border = NumberList(frame["border"], 4, where + " border");
    }
  }
  return settings;
}

std::vector<SheetFrame> ReadFrames(const fs::path& folder) {
  std::vector<SheetFrame> frames;
  for (const fs::path& file : PngFilesIn(folder, kDescription, "an atlas folder holds PNG frames and atlas.json only")) {
    const std::string name = file.stem().string();
    // Sub-folders do not separate names: a/tree.png and b/tree.png are both "tree" and would lead
    // to the same sprite name.
    for (const SheetFrame& seen : frames)
      if (seen.name == name) throw std::runtime_error(file.string() + ": a second frame named \"" + name + "\"");
    // The rectangle stays at its default until LayOutFrames places the frame.
    frames.push_back({name, ReadPng(file), {}});
  }
  return frames;
}

Json AssetRef(const std::string& name, const char* kind) { return Json{{"$asset", name}, {"$type", kind}}; }

// Call this after LayOutFrames, when the rectangle is measured from the bottom left of the
// finished sheet.
Json SpriteFields(const SheetFrame& frame, const FrameSettings& settings, double pixelsPerUnit) {
  return Json{{"rect", Json::array({frame.rect.x, frame.rect.y, frame.rect.width, frame.rect.height})},
              {"pivot", settings.pivot},
              {"border", settings.border},
              {"pixelsPerUnit", pixelsPerUnit}};
}

// Holds the writer by reference, so the writer must outlive it. Errors name the folder, since
// these payloads are built from several files.
class AtlasWriter {
 public:
  AtlasWriter(engine::BundleWriter& writer, const fs::path& folder) : writer_(writer), folder_(folder) {}

  void Add(engine::AssetType type, const std::string& name, std::vector<std::uint8_t> payload) {
    writer_.AddAsset(type, name, CheckedPayload(type, name, payload, folder_.string()));
  }
  void AddValue(engine::AssetType type, const std::string& name, const Json& json) {
    Add(type, name, engine::EncodeContentValue(JsonToValue(json, folder_.string())));
  }
  void AddPng(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba) {
    Add(engine::AssetType::Texture, name, SheetPng(width, height, rgba, folder_));
  }

 private:
  engine::BundleWriter& writer_;
  fs::path folder_;
};

}  // namespace

void PackAtlasFolder(const fs::path& folder, engine::BundleWriter& writer) {
  // "forest.atlas" gives "forest", the base of all the asset names below.
  const std::string name = folder.stem().string();
  const AtlasSettings settings = ReadSettings(folder);
  FrameSheet sheet = LayOutFrames(ReadFrames(folder), FrameOrder::TallestFirst, settings.padding, folder);
  for (const auto& entry : settings.frames) {
    const std::string& frameName = entry.first;  // a named reference: clang 14 cannot capture bindings
    // A frame described but not present is an error, so a misspelt name in atlas.json does not
    // silently lose its settings.
    const bool known = std::any_of(sheet.frames.begin(), sheet.frames.end(), [&](const SheetFrame& f) { return f.name == frameName; });
    if (!known) throw std::runtime_error((folder / kDescription).string() + ": frame \"" + frameName + "\" has no PNG");
  }
  // The sheet's frames are ordered by height, while the output lists go by name: a 64-pixel "tree"
  // is laid out before a 32-pixel "bush" but listed after it. The pointers refer into
  // sheet.frames, which must not be resized or reordered while they are in use.
  std::vector<const SheetFrame*> byName;
  for (const SheetFrame& f : sheet.frames) byName.push_back(&f);
  std::sort(byName.begin(), byName.end(), [](const SheetFrame* a, const SheetFrame* b) { return a->name < b->name; });
  // Returns a copy, because the default settings are a temporary with nothing lasting to refer to.
  const auto settingsOf = [&](const SheetFrame& f) {
    const auto it = settings.frames.find(f.name);
    return it == settings.frames.end() ? FrameSettings{} : it->second;
  };

  AtlasWriter out(writer, folder);
  const std::string alphaName = name + "_alpha";
  out.AddPng(name, sheet.width, sheet.height, sheet.rgba);
  out.AddPng(alphaName, sheet.width, sheet.height, AlphaOf(sheet));

  Json atlasSprites = Json::array();
  Json names = Json::array();
  Json sprites = Json::array();
  for (const SheetFrame* f : byName) {
    // The same fields feed two assets: the atlas entry adds the frame's name, the separate sprite
    // adds a reference to the texture.
    Json fields = SpriteFields(*f, settingsOf(*f), settings.pixelsPerUnit);
    Json entry = Json{{"name", f->name}};
    entry.update(fields);
    atlasSprites.push_back(entry);
    // Frame "tree" of atlas "forest" becomes the sprite "forest/tree", so equal frame names in
    // different atlases stay apart.
    const std::string spriteName = name + "/" + f->name;
    Json sprite = Json{{"texture", AssetRef(name, "texture")}};
    sprite.update(fields);
    out.AddValue(engine::AssetType::Sprite, spriteName, sprite);
    // Grows together with `sprites`, so an index into one finds the matching item in the other.
    names.push_back(f->name);
    sprites.push_back(AssetRef(spriteName, "sprite"));
  }
  // The texture, the atlas and the template share one name and are told apart by asset type.
  out.AddValue(engine::AssetType::Atlas, name, Json{{"texture", AssetRef(name, "texture")}, {"sprites", atlasSprites}});

  Json atlasFields = Json{{"names", names},
                          {"sprites", sprites},
                          {"tex", AssetRef(name, "texture")},
                          {"alphaTex", AssetRef(alphaName, "texture")},
                          {"tmpOrder", settings.tmpOrder},
                          {"LayerName", settings.layerName}};
  // The key is left out when no material is given, instead of holding a reference to an empty
  // name.
  if (!settings.material.empty()) atlasFields["Mat"] = AssetRef(settings.material, "material");
  const Json component = Json{{"type", "Atlas"}, {"fields", atlasFields}};
  out.AddValue(engine::AssetType::ObjectTemplate, name, Json{{"name", name}, {"components", Json::array({component})}});
}

}  // namespace vantor_pack
