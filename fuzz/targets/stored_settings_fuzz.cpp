// Stored settings read from a hostile settings file. Whatever was read must survive a save: the file
// written back reads again to the same values, so a second save writes the very same bytes, and a
// value set after reading is there after the reload.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/core/stored_settings.h"
#include "quiet_log.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const char* rule) {
  std::fprintf(stderr, "stored_settings_fuzz: %s\n", rule);
  std::abort();
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantor_fuzz::QuietLog();
  const fs::path& folder = vantor_fuzz::FreshScratch();
  std::ofstream(folder / engine::StoredSettings::kDefaultFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  std::string firstSave;
  {
    engine::StoredSettings settings(folder);
    static_cast<void>(settings.GetInt("volume"));
    static_cast<void>(settings.GetFloat("volume"));
    static_cast<void>(settings.GetString("volume"));
    settings.SetInt("fuzz.marker", 7);
    if (!settings.Save()) Broken("a save into the scratch folder failed");
    firstSave = ReadAll(settings.FilePath());
  }
  engine::StoredSettings reloaded(folder);
  if (reloaded.GetInt("fuzz.marker") != 7) Broken("a value set after reading was lost by the reload");
  if (!reloaded.Save()) Broken("a save into the scratch folder failed");
  if (ReadAll(reloaded.FilePath()) != firstSave) Broken("a saved file did not read back to the same values");
  engine::Log::DispatchPending();
  return 0;
}
