#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// TempFolder is destroyed. The name starts with the given prefix and is unique per process and
// object; the path is canonical (links in the temporary folder's own path resolved). Not copyable.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace vantor_test {

class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "vantor-test-") {
    static std::atomic<unsigned> serial{0};
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            (std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(serial++) + "-" +
             std::to_string(seed()));
    std::filesystem::create_directories(path_);
    path_ = std::filesystem::canonical(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const {
    return path_ / std::filesystem::path(std::string(relative));
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vantor_test
