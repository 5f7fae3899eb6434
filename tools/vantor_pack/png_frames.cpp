/*
 * Gathers the PNG files of a folder in a repeatable order and decodes them one at a time,
 * reporting engine content errors as plain runtime errors.
 */
#include "png_frames.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "asset_sources.h"
#include "engine/content/content_error.h"

namespace vantor_pack {
namespace fs = std::filesystem;

std::vector<fs::path> PngFilesIn(const fs::path& folder, std::string_view description, std::string_view onlyPngs) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Compares whole paths, so a file with the description's name in a sub-folder is not exempt
    // and must pass the extension check.
    if (!entry.is_regular_file() || entry.path() == folder / description) continue;
    std::string ext = entry.path().extension().string();
    // Going through unsigned char matters because std::tolower is undefined for negative char
    // values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext != ".png") throw std::runtime_error(entry.path().string() + ": " + std::string(onlyPngs));
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

engine::TextureData ReadPng(const fs::path& file) {
  try {
    return engine::DecodePng(PackFile(file), file.string());
  } catch (const engine::ContentError& e) {
    throw std::runtime_error(e.what());  // the packer reports plain runtime errors
  }
}

}  // namespace vantor_pack
