// Zip or tar.gz extraction (ARCHIVE_TAR_GZ picks the kind) of hostile archives into a scratch folder.
// Beyond not crashing, the unpacker's promise is checked: nothing is written outside the output folder,
// and nothing inside it is a symbolic link.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "confined_output.h"
#include "engine/core/log.h"
#include "foundation/files/zip_helper.h"
#include "quiet_log.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantor_fuzz::QuietLog();
  const fs::path& root = vantor_fuzz::FreshScratch();
  const fs::path out = root / "out";
  const Vantor::ByteView bytes(data, size);
  try {
#ifdef ARCHIVE_TAR_GZ
    Vantor::Utils::ZipHelper::ExtractGZip(bytes, out.string());
#else
    Vantor::Utils::ZipHelper::UnpackZip(bytes, out.string());
#endif
  } catch (const Vantor::Utils::ArchiveError&) {
  } catch (const fs::filesystem_error&) {
  }
  vantor_fuzz::CheckConfined(root, out);
  engine::Log::DispatchPending();
  return 0;
}
