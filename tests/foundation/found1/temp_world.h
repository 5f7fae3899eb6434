#pragma once
// A World over a temporary folder for the foundation tests: the persistent folder, the app-content
// folder and the package folder live under a fresh directory that is removed afterwards.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/world.h"

namespace found1_test {

class TempWorld {
 public:
  TempWorld() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("found1-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::create_directories(root_ / "app");
    engine::WorldSettings settings;
    settings.facts.persistentDataPath = (root_ / "data").string();
    settings.facts.appContentPath = (root_ / "app").string();
    settings.facts.appDataPath = (root_ / "base.apk").string();
    settings.facts.appIdentifier = "com.vantor.test";
    world_ = std::make_unique<engine::World>(std::move(settings));
  }
  ~TempWorld() {
    world_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempWorld(const TempWorld&) = delete;
  TempWorld& operator=(const TempWorld&) = delete;

  engine::World& World() { return *world_; }
  const std::filesystem::path& Root() const { return root_; }
  std::string Data() const { return (root_ / "data").string(); }
  std::string App() const { return (root_ / "app").string(); }
  void Frame() { world_->RunFrame(1.0 / 30); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace found1_test
