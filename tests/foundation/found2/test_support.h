#pragma once
// Shared helpers of the foundation II tests: a temporary folder, a World whose persistent and
// app-content folders live in it, a capture of engine log lines, and small file and shell helpers.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "foundation/cutils.h"

namespace found2_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("vantor-found2-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
    path_ = fs::canonical(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(std::string_view rel) const { return path_ / fs::path(std::string(rel)); }

 private:
  fs::path path_;
};

// Records every engine log line while it lives (through the log's sink).
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<engine::LogLine> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  int Count(engine::LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& line : Lines()) n += (line.level == level && line.text == text) ? 1 : 0;
    return n;
  }
  int CountContaining(engine::LogLevel level, std::string_view part) const {
    int n = 0;
    for (const auto& line : Lines()) n += (line.level == level && line.text.find(part) != std::string::npos) ? 1 : 0;
    return n;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<engine::LogLine> lines_;
  engine::LogSink previous_;
};

// A World whose engine folders are <temp>/persistent and <temp>/app, with CUtils' folder caches
// cleared so that they follow it.
class WorldInTemp {
 public:
  WorldInTemp() {
    engine::WorldSettings settings;
    settings.facts.persistentDataPath = (temp_ / "persistent").string();
    settings.facts.appContentPath = (temp_ / "app").string();
    settings.facts.temporaryCachePath = (temp_ / "cache").string();
    world_ = std::make_unique<engine::World>(std::move(settings));
    ResetFolders();
  }
  ~WorldInTemp() {
    world_.reset();
    ResetFolders();
  }
  static void ResetFolders() {
    Vantor::Utils::CUtils::SetRealPersistentDataPath("");
    Vantor::Utils::CUtils::SetRealStreamingAssetsPath("");
  }
  engine::World& world() { return *world_; }
  // Ends the World early (its objects are destroyed as at shutdown).
  void DestroyWorld() { world_.reset(); }
  const TempFolder& temp() const { return temp_; }
  fs::path Persistent() const { return fs::path(Vantor::Utils::CUtils::realPersistentDataPath()); }

 private:
  TempFolder temp_;
  std::unique_ptr<engine::World> world_;
};

inline void WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

}  // namespace found2_test
