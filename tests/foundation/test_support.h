#pragma once
// Shared helpers of the foundation tests: the options of their temporary World, a listing of a folder
// tree and a shell helper (the World, the temporary folder, the log capture and the file helpers come
// from the shared test support).

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/cutils.h"
#include "foundation/reset_for_tests.h"
#include "test_support/files.h"
#include "test_support/log_capture.h"
#include "test_support/temp_folder.h"
#include "test_support/temp_world.h"

namespace foundation_test {

namespace fs = std::filesystem;

using vantor_test::LogCapture;
using vantor_test::ReadFile;
using vantor_test::TempFolder;
using vantor_test::TempWorld;
using vantor_test::WriteFile;

// The shared temporary World, with the foundation's process-wide state reset before and after it.
inline vantor_test::TempWorldOptions FoundationWorld(std::function<void(engine::AppFacts&)> facts = {}) {
  return {.prefix = "vantor-foundation-", .facts = std::move(facts), .resets = {&Vantor::Foundation::ResetForTests}};
}

// The real persistent folder (persistent folder + platform folder).
inline fs::path Persistent() { return fs::path(Vantor::Utils::CUtils::realPersistentDataPath()); }

// Every path under folder (relative, sorted), links included and not followed.
inline std::vector<std::string> ListTree(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::exists(folder, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
    out.push_back(fs::relative(it->path(), folder).string());
  std::sort(out.begin(), out.end());
  return out;
}

// Runs a shell command; its standard output, and its exit status in *status.
inline std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int rc = ::pclose(pipe);
  if (status) *status = rc;
  return out;
}

inline std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// Lowers this process's file size limit while it lives: a write past it fails (EFBIG) as a write to
// a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  void (*previousHandler_)(int);
  rlimit saved_{};
};

// Zip archives made by the system's zip tool from files of folder, their entries stored (not
// compressed): `name` holds the archive as made, `name` + "-damaged" the same with one byte of the
// entry data that begins with `inEntry` altered, so that entry fails its CRC-32 check.
inline void MakeStoredZips(const fs::path& folder, const std::string& files, const fs::path& name,
                           const std::string& inEntry) {
  int status = -1;
  Shell("cd " + Quote(folder) + " && zip -q0 " + Quote(name) + " " + files, &status);
  ASSERT_EQ(status, 0);
  std::string bytes = ReadFile(name);
  const std::size_t at = bytes.find(inEntry);
  ASSERT_NE(at, std::string::npos);
  bytes[at + inEntry.size() / 2] ^= 0x20;
  WriteFile(name.string() + "-damaged", bytes);
}


}  // namespace foundation_test
