#pragma once
// Source folders that pack as a group of assets rather than file by file: a sub-folder of a bundle's
// source folder whose extension names a kind here (NAME.atlas/, NAME.zelatlas/) is handed whole to its packer, and its
// files are not packed on their own.

#include <filesystem>
#include <string_view>

#include "atlas_folder.h"
#include "zel_atlas_packer.h"
#include "engine/content/bundle_writer.h"

namespace vantor_pack {

struct FolderSource {
  std::string_view extension;  // ".atlas"
  void (*pack)(const std::filesystem::path& folder, engine::BundleWriter& writer);
};

inline constexpr FolderSource kFolderSources[] = {
    {".atlas", &PackAtlasFolder},
    {".zelatlas", &PackZelAtlas},
};

// The folder kind of a directory, or null.
inline const FolderSource* FolderSourceOf(const std::filesystem::path& directory) {
  for (const FolderSource& kind : kFolderSources)
    if (directory.extension() == kind.extension) return &kind;
  return nullptr;
}

}  // namespace vantor_pack
