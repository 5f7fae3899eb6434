// The content bundle reader on hostile files: the container checks, then every entry's payload through
// the decoder of its kind (PNG, value maps and the structures built from them). Each input runs as it
// came and again with its checksums made to match, so that mutations also reach what the CRCs guard.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bundle_checksums.h"
#include "engine/content/asset_data.h"
#include "engine/content/bundle_file.h"
#include "engine/content/content_error.h"

namespace {

void ReadEveryAsset(std::vector<std::uint8_t> bytes) {
  try {
    const engine::BundleFile file = engine::BundleFile::FromBytes(std::move(bytes), "fuzz.u3d");
    for (const engine::BundleEntry& entry : file.Entries()) {
      static_cast<void>(file.Find(entry.name, entry.type));
      try {
        static_cast<void>(engine::DecodeAssetData(entry.type, entry.name, file.Payload(entry), file.Source(),
                                                  entry.offset));
      } catch (const engine::ContentError&) {
      }
    }
  } catch (const engine::ContentError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  ReadEveryAsset(bytes);
  vantor_fuzz::RefreshBundleChecksums(bytes);
  ReadEveryAsset(std::move(bytes));
  return 0;
}
