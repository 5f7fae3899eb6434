#pragma once
// Packs the sample bundle sources (samples/bundles) into a folder with hashed names, as
// `vantor-pack all samples/bundles --out FOLDER --hash-names` does.

#include <filesystem>

#include "bundle_packer.h"
#include "index_packer.h"

namespace loader_core_test {

inline void PackSamples(const std::filesystem::path& out) {
  namespace fs = std::filesystem;
  const fs::path samples(VANTOR_SAMPLES_DIR);
  vantor_pack::PackOptions pack{true};
  for (const auto& entry : fs::directory_iterator(samples)) {
    if (entry.is_directory() && fs::exists(entry.path() / "bundle.json")) vantor_pack::PackBundle(entry.path(), out, pack);
  }
  vantor_pack::IndexOptions options = vantor_pack::ReadIndexOptions(samples / "index.json");
  options.hashNames = true;
  vantor_pack::WriteIndexBundle(vantor_pack::ScanBundles(out, options), options, out / vantor_pack::IndexFileName(options));
}

}  // namespace loader_core_test
