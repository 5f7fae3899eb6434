// The bundle index reader on hostile index files: the index bundle opens, its data asset fills a
// FileManifest through the type registry (names checked, maps built), and the index answers what the
// loader asks of it: lookups, dependency walks (cycles included), the merge into another index and the
// comparison with it, and the merge into itself, which must change nothing. Checksums are made to
// match, as a downloaded index carries valid ones.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bundle_checksums.h"
#include "engine/content/asset.h"
#include "engine/content/bundle.h"
#include "engine/content/content_error.h"
#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "loader/file_manifest.h"
#include "loader/loader_exports.h"

namespace {

using Vantor::Update::FileManifest;

[[noreturn]] void Broken(const char* rule) {
  std::fprintf(stderr, "bundle_index_fuzz: %s\n", rule);
  std::abort();
}

void AskEverything(FileManifest& index) {
  for (const auto& entry : index.allAbInfo()) {
    static_cast<void>(index.GetABInfo(entry->abName));
    static_cast<void>(index.GetDirectDependencies(entry->abName));
    static_cast<void>(index.GetAllDependencies(entry->abName));
    static_cast<void>(index.GetVariants(entry->abName));
    static_cast<void>(index.CheckABCrc(*entry));
    static_cast<void>(entry->ToString());
  }
  static_cast<void>(index.ToString());
  FileManifest merged;
  merged.AppendFileManifest(index);
  static_cast<void>(merged.CompareFileManifest(&index));
  static_cast<void>(index.CompareFileManifest(&merged));
  const int count = index.Count();
  index.AppendFileManifest(index);
  if (index.Count() != count) Broken("merging an index into itself changed it");
}

engine::World& TheWorld() {
  static engine::World* const world = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Vantor::Loader::RegisterLoaderExports();
    return new engine::World();
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TheWorld();
  std::vector<std::uint8_t> bytes(data, data + size);
  vantor_fuzz::RefreshBundleChecksums(bytes);
  engine::Bundle* bundle = nullptr;
  try {
    bundle = engine::Bundle::OpenBytes(std::move(bytes), "filemanifest.u3d");
  } catch (const engine::ContentError&) {
    return 0;
  }
  for (engine::Asset* asset : bundle->LoadAllAssets(engine::AssetType::DataAsset)) {
    if (auto* dataAsset = dynamic_cast<engine::DataAsset*>(asset)) {
      if (std::shared_ptr<FileManifest> index = dataAsset->As<FileManifest>()) AskEverything(*index);
    }
  }
  bundle->Unload(true);
  engine::Log::DispatchPending();
  return 0;
}
