#pragma once
// The extractors' promise, checked after each input of an archive target: beside the output folder
// nothing new stands in the scratch root, and nothing inside the output folder is a symbolic link.
// A broken promise aborts, so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace vantor_fuzz {

[[noreturn]] inline void BrokenPromise(const char* rule, const std::filesystem::path& path) {
  std::fprintf(stderr, "archive target: %s: %s\n", rule, path.c_str());
  std::abort();
}

// root: the scratch root; out: the output folder in it; inputs: files the target itself put there.
inline void CheckConfined(const std::filesystem::path& root, const std::filesystem::path& out,
                          std::initializer_list<std::filesystem::path> inputs = {}) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    bool known = entry.path() == out;
    for (const fs::path& input : inputs) known = known || entry.path() == input;
    if (!known) BrokenPromise("written outside the output folder", entry.path());
  }
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_symlink()) BrokenPromise("a symbolic link was unpacked", it->path());
  }
}

}  // namespace vantor_fuzz
