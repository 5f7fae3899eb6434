/*
 * Gathers a source folder into a bundle writer and, on request, writes the bundle to disk.
 * BuildBundle settles the name and dependencies first, because the writer is constructed with its
 * name, then sorts the folder's contents into single files and whole groups and packs the files
 * before the groups. PackBundle adds the output step and reports what was written. Names are
 * checked in their plain form and go through StoredName just before they reach the writer.
 */
#include "bundle_packer.h"

#include <algorithm>
#include <stdexcept>

#include "asset_sources.h"
#include "folder_sources.h"
#include "engine/content/bundle_file.h"
#include "foundation/files/cutils.h"
#include "json_value.h"

namespace vantor_pack {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kBundleDescription = "bundle.json";

}  // namespace

void CheckRelativeName(const std::string& name, const fs::path& where) {
  fs::path path(name);
  // A backslash is refused everywhere: where it is not a separator, "..\x" would be one ordinary
  // part and pass the test for "..".
  bool escapes = path.is_absolute() || path.has_root_path() || name.find('\\') != std::string::npos;
  // Compares whole parts, so "a/../b" is refused while "a..b" is accepted.
  for (const auto& part : path) escapes = escapes || part == "..";
  if (name.empty() || escapes) {
    throw std::runtime_error(where.string() + ": bundle name '" + name + "' must be a relative path without '..'");
  }
}

std::string StoredName(const std::string& name, const PackOptions& options) {
  return options.hashNames ? Vantor::Utils::CUtils::GetRightFileName(name) : name;
}

engine::BundleWriter BuildBundle(const fs::path& sourceFolder, const PackOptions& options) {
  if (!fs::is_directory(sourceFolder)) throw std::runtime_error(sourceFolder.string() + ": not a folder");
  // A folder "common" gives "common.u3d" unless bundle.json names the bundle.
  std::string name = sourceFolder.filename().string() + ".u3d";
  std::vector<std::string> dependencies;
  fs::path description = sourceFolder / kBundleDescription;
  if (fs::exists(description)) {
    Json json = ReadJsonFile(description.string());
    if (!json.is_object()) throw std::runtime_error(description.string() + ": must be an object");
    if (json.contains("name")) {
      if (!json["name"].is_string() || json["name"].get<std::string>().empty()) {
        throw std::runtime_error(description.string() + ": \"name\" must be a non-empty text");
      }
      name = json["name"].get<std::string>();
    }
    if (json.contains("dependencies")) {
      if (!json["dependencies"].is_array()) {
        throw std::runtime_error(description.string() + ": \"dependencies\" must be a list of names");
      }
      for (const auto& d : json["dependencies"]) {
        if (!d.is_string()) throw std::runtime_error(description.string() + ": \"dependencies\" must be a list of names");
        dependencies.push_back(d.get<std::string>());
      }
    }
  }

  CheckRelativeName(name, description);
  engine::BundleWriter writer(StoredName(name, options));
  for (const auto& d : dependencies) {
    CheckRelativeName(d, description);
    // Compares the plain names, before any hashing.
    if (d == name) throw std::runtime_error(description.string() + ": the bundle depends on itself");
    writer.AddDependency(StoredName(d, options));
  }

  std::vector<fs::path> files;
  std::vector<fs::path> groups;  // folders packed whole (folder_sources.h)
  for (auto it = fs::recursive_directory_iterator(sourceFolder); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && FolderSourceOf(it->path())) {
      groups.push_back(it->path());
      // Keeps the walk out of the group. Otherwise its PNG frames would also be collected as files
      // of their own, and its description would be classified as a source.
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && it->path() != description) {
      files.push_back(it->path());
    }
  }
  // Directory iteration has no fixed order, so sorting gives the writer the same sequence on each
  // run.
  std::sort(files.begin(), files.end());
  std::sort(groups.begin(), groups.end());
  for (const auto& file : files) {
    auto source = ClassifySource(file);
    // A stray file stops the pack instead of being left out silently.
    if (!source) throw std::runtime_error(file.string() + ": unknown kind of source file");
    try {
      writer.AddAsset(source->type, source->assetName, PackSource(file, *source));
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(file.string() + ": " + e.what());
    }
  }
  for (const auto& group : groups) {
    try {
      // Not null here: `groups` holds only folders that FolderSourceOf accepted.
      FolderSourceOf(group)->pack(group, writer);
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(group.string() + ": " + e.what());
    }
  }
  return writer;
}

PackedBundle PackBundle(const fs::path& sourceFolder, const fs::path& outFolder, const PackOptions& options) {
  engine::BundleWriter writer = BuildBundle(sourceFolder, options);
  PackedBundle packed;
  packed.name = writer.Name();
  // The stored name may contain folders, so "ui/common.u3d" ends up in a "ui" folder under
  // outFolder.
  packed.file = outFolder / writer.Name();
  packed.dependencies = writer.Dependencies();
  writer.WriteFile(packed.file);
  // Counted by reading the written file back, so the number includes the assets of groups and a
  // file that cannot be read fails here.
  packed.assetCount = engine::BundleFile::FromFile(packed.file).Entries().size();
  return packed;
}

}  // namespace vantor_pack
