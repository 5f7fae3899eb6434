#pragma once
// The PNG frames of a folder packed whole (atlas and Zel atlas folders): the files, and each decoded.

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace vantor_pack {

// The PNG files below `folder`, sub-folders included, in path order, leaving out the folder's own
// `description` file (a name directly in it). Any other file throws std::runtime_error naming it,
// with `onlyPngs` as the reason.
std::vector<std::filesystem::path> PngFilesIn(const std::filesystem::path& folder, std::string_view description,
                                              std::string_view onlyPngs);

// Throws std::runtime_error naming the file when it cannot be read or is not a PNG.
engine::TextureData ReadPng(const std::filesystem::path& file);

}  // namespace vantor_pack
