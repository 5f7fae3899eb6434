#pragma once
// A folder of this fuzz process for the files a target writes, on a memory file system when there is
// one (the writers flush to disk, which would dominate every run), emptied before each input and
// removed when the process exits.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vantor_fuzz {

inline const std::filesystem::path& ScratchRoot() {
  static const std::filesystem::path root = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    return base / ("vantor_fuzz_" + std::to_string(::getpid()));
  }();
  static const bool removedAtExit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchRoot(), ignored);
  }) == 0;
  static_cast<void>(removedAtExit);
  return root;
}

// The scratch root, emptied and made again.
inline const std::filesystem::path& FreshScratch() {
  std::filesystem::remove_all(ScratchRoot());
  std::filesystem::create_directories(ScratchRoot());
  return ScratchRoot();
}

}  // namespace vantor_fuzz
