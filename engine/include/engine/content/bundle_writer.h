#pragma once
// engine::BundleWriter: builds a content bundle file in the layout that BundleFile reads
// (bundle_file.h, docs/content.md). Tools and tests use it; the game never writes bundles.
//
// Thread: a plain value; one thread at a time.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/content/asset_type.h"

namespace engine {

class BundleWriter {
 public:
  explicit BundleWriter(std::string bundleName) : name_(std::move(bundleName)) {}

  // Declares a bundle this one needs directly (kept in call order, duplicates dropped).
  void AddDependency(std::string name);
  // Adds an asset. Throws std::invalid_argument for AssetType::Any, an empty name, or a name already
  // used by an asset of the same kind (names compare ignoring ASCII case).
  void AddAsset(AssetType type, std::string name, std::vector<std::uint8_t> payload);

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Dependencies() const { return dependencies_; }

  // The complete file.
  std::vector<std::uint8_t> Build() const;
  // Writes Build() to `path` through a temporary file renamed into place, creating the folder.
  // Throws std::runtime_error when the file cannot be written.
  void WriteFile(const std::filesystem::path& path) const;

 private:
  struct Pending {
    AssetType type;
    std::string name;
    std::vector<std::uint8_t> payload;
  };
  std::string name_;
  std::vector<std::string> dependencies_;
  std::vector<Pending> assets_;
};

// Writes bytes to `path` through "<path>.tmp" renamed into place, creating parent folders.
// Throws std::runtime_error naming the path on failure.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace engine
