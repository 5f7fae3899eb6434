#pragma once
// Builds one content bundle from a folder of source files (docs/content.md, "Source folders").
//
//   bundle.json            {"name": "ui/common.u3d", "dependencies": ["shared.u3d"]} (optional; the
//                          name defaults to the folder's name + ".u3d")
//   asset files            by the source extensions of each kind in the asset kinds table
//                          (engine/content/asset_type.h), or NAME.KIND.json for a kind packed from
//                          a description (asset_sources.h)
// Files in sub-folders are packed too; an asset's name is its file name without the extension (and
// without ".KIND.json"). Every asset is decoded with the engine's own reader before it is written,
// so a bundle that packs is a bundle that loads.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/bundle_writer.h"

namespace vantor_pack {

struct PackOptions {
  // Store the bundle's name and its dependencies as hashed file names (the MD5 of the name part,
  // folders and extensions kept), as the client names content files on disk.
  bool hashNames = false;
};

struct PackedBundle {
  std::string name;  // as stored (hashed with hashNames)
  std::filesystem::path file;
  std::vector<std::string> dependencies;
  std::size_t assetCount = 0;
};

// Reads the folder into a writer. Throws std::runtime_error naming the file at fault.
engine::BundleWriter BuildBundle(const std::filesystem::path& sourceFolder, const PackOptions& options);

// BuildBundle, then writes the file as outFolder / name (through a temporary file).
PackedBundle PackBundle(const std::filesystem::path& sourceFolder, const std::filesystem::path& outFolder,
                        const PackOptions& options);

// Throws std::runtime_error (naming `where`) for an empty, rooted or escaping ("..") bundle name.
void CheckRelativeName(const std::string& name, const std::filesystem::path& where);

// The name as stored: hashed when asked.
std::string StoredName(const std::string& name, const PackOptions& options);

}  // namespace vantor_pack
