// Zel atlas folders to textures and a ZelAtlas data asset (zel_atlas_packer.h).

#include "zel_atlas_packer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/asset_data.h"
#include "engine/content/content_error.h"
#include "engine/render/texture.h"
#include "foundation/math/vector_utils.h"
#include "frame_sheet.h"
#include "json_value.h"
#include "png_frames.h"

namespace vantor_pack {
namespace fs = std::filesystem;
namespace {

// Turns a folder of PNG frames into two texture sheets and a data asset that describes them.
// PackZelAtlas reads and sorts the frames, cuts the sorted list into animations, lays the images
// out on one sheet and derives each frame's corners and texture coordinates. A frame's index in
// the sorted list links the parts: animations store it as their start, and the layout must keep
// that order for the entries in "datas" to match. The writer is touched only once the encoded
// asset has been decoded successfully.
constexpr std::string_view kExtension = ".zelatlas";
constexpr std::string_view kSettings = "zelatlas.json";
constexpr int kPadding = 1;

struct Frame {
  std::string name;  // ACTION/.../DIR/stem
  std::string path;  // ACTION/...
  int dir = -1;      // -1: every direction
  engine::TextureData image;
};

// The pivot is a fraction of the frame's size, counted from its bottom left corner, so the
// defaults put it in the centre.
struct Settings {
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 100.0f;
};

[[noreturn]] void Fail(const fs::path& where, const std::string& what) { throw std::runtime_error(where.string() + ": " + what); }

Settings ReadSettings(const fs::path& folder) {
  Settings s;
  const fs::path file = folder / kSettings;
  // The settings file is optional, and so is each key in it; whatever is absent keeps its default.
  if (!fs::exists(file)) return s;
  Json json = ReadJsonFile(file.string());
  if (!json.is_object()) Fail(file, "must be an object");
  if (json.contains("pivot")) {
    const Json& p = json["pivot"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) Fail(file, "\"pivot\" must be [x, y]");
    s.pivotX = p[0].get<float>();
    s.pivotY = p[1].get<float>();
  }
  if (json.contains("pixelsPerUnit")) {
    // Frame sizes are divided by this value, so zero and negative numbers are refused.
    if (!json["pixelsPerUnit"].is_number() || !(json["pixelsPerUnit"].get<float>() > 0)) {
      Fail(file, "\"pixelsPerUnit\" must be a number above 0");
    }
    s.pixelsPerUnit = json["pixelsPerUnit"].get<float>();
  }
  return s;
}

// Derives a frame's identity from its place in the folder: run/fast/3/01.png gets path "run/fast",
// direction 3 and name "run/fast/3/01".
Frame ReadFrame(const fs::path& folder, const fs::path& file) {
  const fs::path relative = fs::relative(file, folder);
  std::vector<std::string> parts;
  for (const auto& part : relative.parent_path()) parts.push_back(part.string());
  if (parts.size() < 2) Fail(file, "a frame lies in ACTION/.../DIR/ (DIR 0-7 or all)");
  Frame f;
  const std::string& dir = parts.back();
  if (dir == "all") {
    f.dir = -1;
  } else if (dir.size() == 1 && dir[0] >= '0' && dir[0] <= '7') {
    f.dir = dir[0] - '0';
  } else {
    Fail(file, "direction folder '" + dir + "' must be 0-7 or all");
  }
  // Joined with '/' by hand, so the names do not depend on the platform's path separator.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) f.path += (i ? "/" : "") + parts[i];
  f.name = f.path + "/" + dir + "/" + file.stem().string();
  f.image = ReadPng(file);
  return f;
}

// The frames in their atlas order (their index in `datas`), 1 pixel apart.
FrameSheet LayOutInOrder(std::vector<Frame> frames, const fs::path& folder) {
  std::vector<SheetFrame> sheetFrames;
  sheetFrames.reserve(frames.size());
  for (Frame& f : frames) sheetFrames.push_back(SheetFrame{f.name, std::move(f.image), {}});
  return LayOutFrames(std::move(sheetFrames), FrameOrder::AsGiven, kPadding, folder);
}

// The colour sheet made opaque, and its alpha in every channel of a second sheet.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> SplitAlpha(std::vector<std::uint8_t> rgba) {
  std::vector<std::uint8_t> alpha(rgba.size());
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    // The alpha must be copied before the next line overwrites it: pixel (10, 20, 30, 128) becomes
    // (10, 20, 30, 255) here and (128, 128, 128, 128) in the alpha sheet.
    std::fill_n(&alpha[i], 4, rgba[i + 3]);
    rgba[i + 3] = 255;
  }
  return {std::move(rgba), std::move(alpha)};
}

// Vectors are stored as their fields, as content sets any registered value.
Json Vec(float x, float y) { return Json{{"x", x}, {"y", y}}; }
Json Vec(float x, float y, float z) { return Json{{"x", x}, {"y", y}, {"z", z}}; }

}  // namespace

void PackZelAtlas(const fs::path& folder, engine::BundleWriter& writer) {
  const std::string folderName = folder.filename().string();
  // The suffix is cut by length alone, so the caller must pass a folder whose name ends in it:
  // "hero.zelatlas" gives "hero".
  const std::string atlasName = folderName.substr(0, folderName.size() - kExtension.size());
  const Settings settings = ReadSettings(folder);

  std::vector<Frame> frames;
  for (const auto& file : PngFilesIn(folder, kSettings, "a Zel atlas holds only PNG frames and zelatlas.json"))
    frames.push_back(ReadFrame(folder, file));
  std::stable_sort(frames.begin(), frames.end(),
                   [](const Frame& a, const Frame& b) { return TMathf::StringComper(a.name, b.name) < 0; });

  // Animations: each path's frames back to back, in blocks of equal length by direction.
  Json anims = Json::array();
  for (std::size_t i = 0; i < frames.size();) {
    const std::string& path = frames[i].path;
    std::size_t end = i;
    while (end < frames.size() && frames[end].path == path) ++end;
    // An animation is stored as one start and length, so its frames must be contiguous. Directions
    // 0 and 2 of "run" would be split by an animation "run/1", whose names sort between them.
    for (std::size_t k = end; k < frames.size(); ++k) {
      if (frames[k].path == path) Fail(folder / path, "the frames of this animation do not sort back to back");
    }
    Json dirs = Json::array();
    std::size_t blockLength = 0;
    for (std::size_t b = i; b < end;) {
      std::size_t blockEnd = b;
      while (blockEnd < end && frames[blockEnd].dir == frames[b].dir) ++blockEnd;
      // A block for every direction must span the whole animation; its "dirs" list then stays
      // empty.
      if (frames[b].dir < 0 && (b != i || blockEnd != end)) Fail(folder / path, "'all' cannot be mixed with numbered directions");
      // Equal blocks let a direction be found by arithmetic: with dirs [0, 4] and length 12,
      // direction 4 begins 6 frames after start. A blockLength of 0 marks the first block, which
      // sets the length for the rest.
      if (blockLength && blockEnd - b != blockLength) Fail(folder / path, "every direction needs the same number of frames");
      blockLength = blockEnd - b;
      if (frames[b].dir >= 0) dirs.push_back(frames[b].dir);
      b = blockEnd;
    }
    anims.push_back(Json{{"name", path}, {"start", i}, {"length", end - i}, {"dirs", dirs}});
    i = end;
  }

  // This moves the images out of the frames, so the animations, which read the frames' paths, have
  // to be built before it.
  FrameSheet sheet = LayOutInOrder(std::move(frames), folder);
  const int width = sheet.width, height = sheet.height;
  Json datas = Json::array();
  for (const SheetFrame& f : sheet.frames) {
    const float w = static_cast<float>(f.image.width) / settings.pixelsPerUnit;
    const float h = static_cast<float>(f.image.height) / settings.pixelsPerUnit;
    // Corners are relative to the pivot: a 64 pixel wide frame at 100 pixels per unit is 0.64
    // wide, and with pivotX 0.5 runs from -0.32 to 0.32.
    const float left = -settings.pivotX * w, bottom = -settings.pivotY * h;
    // The sheet's rectangles, like texture coordinates, count from its bottom row.
    const float u0 = f.rect.x / static_cast<float>(width), u1 = (f.rect.x + f.rect.width) / static_cast<float>(width);
    const float v0 = f.rect.y / static_cast<float>(height), v1 = (f.rect.y + f.rect.height) / static_cast<float>(height);
    // Vertices and uvs both go top left, top right, bottom right, bottom left; change one order
    // only together with the other, or the image is mapped wrongly.
    datas.push_back(Json{
                         {"name", f.name},
                         {"vertices", Json::array({Vec(left, bottom + h, 0), Vec(left + w, bottom + h, 0), Vec(left + w, bottom, 0),
                                                   Vec(left, bottom, 0)})},
                         {"uvs", Json::array({Vec(u0, v1), Vec(u1, v1), Vec(u1, v0), Vec(u0, v0)})}});
  }
  const auto [colour, alpha] = SplitAlpha(std::move(sheet.rgba));

  const std::string alphaName = atlasName + "_alpha";
  // The texture references are by name and must match the names given to AddAsset below. The
  // colour texture and the data asset share a name and differ in asset type.
  Json asset{{"type", "ZelAtlas"},
             {"fields",
              {{"name", atlasName},
               {"tex", {{"$asset", atlasName}, {"$type", "texture"}}},
               {"alphaTex", {{"$asset", alphaName}, {"$type", "texture"}}},
               {"anims", anims},
               {"datas", datas}}}};
  std::vector<std::uint8_t> payload = engine::EncodeContentValue(JsonToValue(asset, folder.string()));
  try {
    // A trial decode whose result is dropped: an asset that cannot be read back throws here,
    // before anything is added to the writer.
    engine::DecodeAssetData(engine::AssetType::DataAsset, atlasName, payload, folder.string());
    writer.AddAsset(engine::AssetType::Texture, atlasName, SheetPng(width, height, colour, folder));
    writer.AddAsset(engine::AssetType::Texture, alphaName, SheetPng(width, height, alpha, folder));
    writer.AddAsset(engine::AssetType::DataAsset, atlasName, std::move(payload));
  } catch (const engine::ContentError& e) {
    // Rethrown as the error type the header promises, with the message unchanged.
    throw std::runtime_error(e.what());
  } catch (const std::invalid_argument& e) {
    Fail(folder, e.what());
  }
}

}  // namespace vantor_pack
