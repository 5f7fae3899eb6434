// The first-launch unpacker's 7z decoding (LzmaDec::Decode7z, through the foundation's extractor) of a
// hostile package archive, read from a file as the unpacker reads it. Beyond not crashing: the result
// is one of the listed codes with a text exactly when it failed, the progress never passes its total,
// nothing is written outside the output folder and nothing inside it is a symbolic link.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "confined_output.h"
#include "engine/core/log.h"
#include "foundation/files/lzma_dec.h"
#include "quiet_log.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const char* rule) {
  std::fprintf(stderr, "seven_zip_fuzz: %s\n", rule);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantor_fuzz::QuietLog();
  const fs::path& root = vantor_fuzz::FreshScratch();
  const fs::path archive = root / "pkg.7z";
  const fs::path out = root / "out";
  std::ofstream(archive, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const LzmaDec::DecodeResult result = LzmaDec::Decode7z(archive.string(), out.string());
  if (result.code < LzmaDec::kDecodeOk || result.code > LzmaDec::kDecodeStopped) Broken("a code outside the list");
  if (result.ok() != result.text.empty()) Broken("a failure without a text, or a success with one");
  if (result.code == LzmaDec::kDecodeStopped || result.code == LzmaDec::kDecodeNoArchive)
    Broken("stopped with no stop flag, or no archive where one is");
  std::int64_t total = 0, current = 0;
  LzmaDec::GetDecodeProgress(total, current);
  if (total < 0 || current < 0 || current > total) Broken("the progress passed its total");
  vantor_fuzz::CheckConfined(root, out, {archive});
  engine::Log::DispatchPending();
  return 0;
}
