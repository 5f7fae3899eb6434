#pragma once
// The shared state of background bundle work: written by the content worker, then published with
// `done` (release); the main thread reads the rest only after seeing `done` (acquire).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/content/asset_data.h"
#include "engine/content/bundle.h"
#include "engine/content/bundle_file.h"

namespace engine::content_detail {

// Opens a file (`path`) or parses bytes already in memory (`bytes`, named `source`).
struct OpenJob {
  std::atomic<bool> done{false};
  std::filesystem::path path;
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string source;
  std::optional<BundleFile> file;
  std::string error;
};

struct LoadJob {
  struct Item {
    std::size_t entry = 0;             // entry index in the bundle
    std::optional<AssetData> data;     // empty where decoding failed
    std::string error;
  };
  std::atomic<bool> done{false};
  std::shared_ptr<const BundleFile> file;
  std::vector<Item> items;             // a load-all's
  Item one;                            // a single load's, kept inline (the common case)
  bool all = false;                    // a load-all request
  std::string missing;                 // a single load whose name was not found

  std::span<Item> Items() {
    if (all) return items;
    return missing.empty() ? std::span<Item>(&one, 1) : std::span<Item>();
  }
};

// An asset load's request and its job, in one allocation. The request points at the job; the worker
// holds the job through a pointer that shares ownership of the pair, so a request dropped while the
// worker decodes leaves the job alive until the worker is done with it.
struct AssetLoad {
  LoadJob job;
  AssetLoadRequest request{job};
};

}  // namespace engine::content_detail
