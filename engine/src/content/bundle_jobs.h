#pragma once
// The shared state of background bundle work: written by the content worker, then published with
// `done` (release); the main thread reads the rest only after seeing `done` (acquire).

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset_data.h"
#include "engine/content/bundle_file.h"

namespace engine::content_detail {

struct OpenJob {
  std::atomic<bool> done{false};
  std::optional<BundleFile> file;
  std::string error;
};

struct LoadJob {
  std::atomic<bool> done{false};
  std::vector<std::size_t> entries;            // entry indices in the bundle
  std::vector<std::optional<AssetData>> data;  // per entry; empty where decoding failed
  std::vector<std::string> errors;             // per entry
  bool all = false;                            // a load-all request
  std::string missing;                         // a single load whose name was not found
};

}  // namespace engine::content_detail
