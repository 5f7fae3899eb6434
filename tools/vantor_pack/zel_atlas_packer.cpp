// Zel atlas folders to textures and a ZelAtlas data asset (zel_atlas_packer.h).

#include "zel_atlas_packer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/asset_data.h"
#include "engine/content/content_error.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture.h"
#include "foundation/math/vector_utils.h"
#include "json_value.h"

namespace vantor_pack {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kExtension = ".zelatlas";
constexpr std::string_view kSettings = "zelatlas.json";
constexpr int kPadding = 1;
constexpr int kMaxSheet = 16384;

struct Frame {
  std::string name;  // ACTION/.../DIR/stem
  std::string path;  // ACTION/...
  int dir = -1;      // -1: every direction
  engine::TextureData image;
  int x = 0, y = 0;  // top-left pixel on the sheet
};

struct Settings {
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 100.0f;
};

[[noreturn]] void Fail(const fs::path& where, const std::string& what) { throw std::runtime_error(where.string() + ": " + what); }

Settings ReadSettings(const fs::path& folder) {
  Settings s;
  const fs::path file = folder / kSettings;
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
    if (!json["pixelsPerUnit"].is_number() || !(json["pixelsPerUnit"].get<float>() > 0)) {
      Fail(file, "\"pixelsPerUnit\" must be a number above 0");
    }
    s.pixelsPerUnit = json["pixelsPerUnit"].get<float>();
  }
  return s;
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot open");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) f.path += (i ? "/" : "") + parts[i];
  f.name = f.path + "/" + dir + "/" + file.stem().string();
  try {
    f.image = engine::DecodePng(ReadFile(file), file.string());
  } catch (const engine::ContentError& e) {
    throw std::runtime_error(e.what());
  }
  return f;
}

// Shelves in frame order; the smallest power-of-two width whose sheet is no taller than it.
std::pair<int, int> Layout(std::vector<Frame>& frames, const fs::path& folder) {
  int widest = 1;
  for (const auto& f : frames) widest = std::max(widest, f.image.width + kPadding);
  for (int width = 64; width <= kMaxSheet; width *= 2) {
    if (width < widest) continue;
    int x = 0, y = 0, shelf = 0;
    for (auto& f : frames) {
      if (x + f.image.width > width) {
        x = 0;
        y += shelf + kPadding;
        shelf = 0;
      }
      f.x = x;
      f.y = y;
      x += f.image.width + kPadding;
      shelf = std::max(shelf, f.image.height);
    }
    const int used = y + shelf;
    if (used <= width || width == kMaxSheet) {
      int height = 64;
      while (height < used) height *= 2;
      if (height > kMaxSheet) break;
      return {width, height};
    }
  }
  Fail(folder, "the frames do not fit a " + std::to_string(kMaxSheet) + " pixel sheet");
}

std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba, const fs::path& folder) {
  std::string error;
  std::vector<std::uint8_t> png = engine::EncodePng(width, height, rgba, error);
  if (png.empty()) Fail(folder, "cannot encode the sheet: " + error);
  return png;
}

// Vectors are stored as their fields, as content sets any registered value.
Json Vec(float x, float y) { return Json{{"x", x}, {"y", y}}; }
Json Vec(float x, float y, float z) { return Json{{"x", x}, {"y", y}, {"z", z}}; }

}  // namespace

void PackZelAtlas(const fs::path& folder, engine::BundleWriter& writer) {
  const std::string folderName = folder.filename().string();
  const std::string atlasName = folderName.substr(0, folderName.size() - kExtension.size());
  const Settings settings = ReadSettings(folder);

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path() == folder / kSettings) continue;
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext != ".png") Fail(entry.path(), "a Zel atlas holds only PNG frames and zelatlas.json");
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<Frame> frames;
  for (const auto& file : files) frames.push_back(ReadFrame(folder, file));
  std::stable_sort(frames.begin(), frames.end(),
                   [](const Frame& a, const Frame& b) { return TMathf::StringComper(a.name, b.name) < 0; });

  // Animations: each path's frames back to back, in blocks of equal length by direction.
  Json anims = Json::array();
  for (std::size_t i = 0; i < frames.size();) {
    const std::string& path = frames[i].path;
    std::size_t end = i;
    while (end < frames.size() && frames[end].path == path) ++end;
    for (std::size_t k = end; k < frames.size(); ++k) {
      if (frames[k].path == path) Fail(folder / path, "the frames of this animation do not sort back to back");
    }
    Json dirs = Json::array();
    std::size_t blockLength = 0;
    for (std::size_t b = i; b < end;) {
      std::size_t blockEnd = b;
      while (blockEnd < end && frames[blockEnd].dir == frames[b].dir) ++blockEnd;
      if (frames[b].dir < 0 && (b != i || blockEnd != end)) Fail(folder / path, "'all' cannot be mixed with numbered directions");
      if (blockLength && blockEnd - b != blockLength) Fail(folder / path, "every direction needs the same number of frames");
      blockLength = blockEnd - b;
      if (frames[b].dir >= 0) dirs.push_back(frames[b].dir);
      b = blockEnd;
    }
    anims.push_back(Json{{"name", path}, {"start", i}, {"length", end - i}, {"dirs", dirs}});
    i = end;
  }

  const auto [width, height] = Layout(frames, folder);
  std::vector<std::uint8_t> colour(static_cast<std::size_t>(width) * height * 4, 0);
  std::vector<std::uint8_t> alpha(colour.size(), 0);
  Json datas = Json::array();
  for (const auto& f : frames) {
    for (int row = 0; row < f.image.height; ++row) {
      for (int col = 0; col < f.image.width; ++col) {
        const std::size_t from = (static_cast<std::size_t>(row) * f.image.width + col) * 4;
        const std::size_t to = (static_cast<std::size_t>(f.y + row) * width + f.x + col) * 4;
        for (int c = 0; c < 3; ++c) colour[to + c] = f.image.rgba[from + c];
        colour[to + 3] = 255;
        for (int c = 0; c < 4; ++c) alpha[to + c] = f.image.rgba[from + 3];
      }
    }
    const float w = static_cast<float>(f.image.width) / settings.pixelsPerUnit;
    const float h = static_cast<float>(f.image.height) / settings.pixelsPerUnit;
    const float left = -settings.pivotX * w, bottom = -settings.pivotY * h;
    // Texture coordinates count from the sheet's bottom row.
    const float u0 = static_cast<float>(f.x) / width, u1 = static_cast<float>(f.x + f.image.width) / width;
    const float v1 = 1.0f - static_cast<float>(f.y) / height, v0 = 1.0f - static_cast<float>(f.y + f.image.height) / height;
    datas.push_back(Json{
                         {"name", f.name},
                         {"vertices", Json::array({Vec(left, bottom + h, 0), Vec(left + w, bottom + h, 0), Vec(left + w, bottom, 0),
                                                   Vec(left, bottom, 0)})},
                         {"uvs", Json::array({Vec(u0, v1), Vec(u1, v1), Vec(u1, v0), Vec(u0, v0)})}});
  }

  const std::string alphaName = atlasName + "_alpha";
  Json asset{{"type", "ZelAtlas"},
             {"fields",
              {{"name", atlasName},
               {"tex", {{"$asset", atlasName}, {"$type", "texture"}}},
               {"alphaTex", {{"$asset", alphaName}, {"$type", "texture"}}},
               {"anims", anims},
               {"datas", datas}}}};
  std::vector<std::uint8_t> payload = engine::EncodeContentValue(JsonToValue(asset, folder.string()));
  try {
    engine::DecodeAssetData(engine::AssetType::DataAsset, atlasName, payload, folder.string());
    writer.AddAsset(engine::AssetType::Texture, atlasName, Encode(width, height, colour, folder));
    writer.AddAsset(engine::AssetType::Texture, alphaName, Encode(width, height, alpha, folder));
    writer.AddAsset(engine::AssetType::DataAsset, atlasName, std::move(payload));
  } catch (const engine::ContentError& e) {
    throw std::runtime_error(e.what());
  } catch (const std::invalid_argument& e) {
    Fail(folder, e.what());
  }
}

}  // namespace vantor_pack
