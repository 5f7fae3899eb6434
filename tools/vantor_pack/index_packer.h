#pragma once
// Writes the bundle index bundle ("filemanifest.u3d") for a folder of built bundles: one data asset
// "filemanifest" of the registered class Vantor.Update.FileManifest whose fields are
//   allAbInfo                    [{crc32, size, priority, abName, dependencies}...] in file-name order
//   allAssetBundlesWithVariant   the names whose last extension is not "u3d" ("abc.u3d.hd")
//   appNumVersion, crc32, hasFirstLoad
// (docs/content.md, "The bundle index").

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_value.h"

namespace vantor_pack {

inline constexpr std::string_view kIndexBundleName = "filemanifest.u3d";
inline constexpr std::string_view kIndexAssetName = "filemanifest";
inline constexpr std::string_view kIndexClassName = "Vantor.Update.FileManifest";

struct IndexOptions {
  std::int32_t appNumVersion = 0;
  bool hasFirstLoad = false;
  // The index's own CRC-32; when unset, the CRC-32 of the lines "name:crc\n" of every entry.
  std::optional<std::uint32_t> crc32;
  // Download band per bundle name; others get defaultBand.
  std::map<std::string, std::int32_t> bands;
  std::int32_t defaultBand = 0;
  // Name the index file by its hashed name.
  bool hashNames = false;
};

struct IndexEntry {
  std::string abName;  // relative to the folder, '/' separated
  std::uint32_t crc32 = 0;
  std::uint32_t size = 0;
  std::int32_t priority = 0;
  std::vector<std::string> dependencies;
};

// Reads options from index.json: {"appNumVersion", "hasFirstLoad", "crc32", "defaultBand",
// "bands": {name: band}}; every key optional. Throws std::runtime_error.
IndexOptions ReadIndexOptions(const std::filesystem::path& file);

// Every content bundle under `folder` (recursively, the index file itself left out), with CRC-32,
// size, band and the dependencies its header declares. Throws std::runtime_error for a file that is
// not a readable bundle, a dependency that is not in the folder, or a band below 0.
std::vector<IndexEntry> ScanBundles(const std::filesystem::path& folder, const IndexOptions& options);

// The data asset value of an index over those entries.
engine::ContentValue IndexValue(const std::vector<IndexEntry>& entries, const IndexOptions& options);

// Writes the index bundle of those entries to `file`.
void WriteIndexBundle(const std::vector<IndexEntry>& entries, const IndexOptions& options,
                      const std::filesystem::path& file);

// The index file's name: "filemanifest.u3d", hashed when asked.
std::string IndexFileName(const IndexOptions& options);

}  // namespace vantor_pack
