#pragma once
// A World over a temporary folder for the foundation tests: the persistent folder, the app-content
// folder and the package folder live under a fresh directory that is removed afterwards.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "test_support/temp_folder.h"

namespace foundation_test {

class TempWorld {
 public:
  TempWorld() {
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::create_directories(root_ / "app");
    engine::WorldSettings settings;
    settings.facts.persistentDataPath = Data();
    settings.facts.appContentPath = App();
    settings.facts.appDataPath = (root_ / "base.apk").string();
    settings.facts.appIdentifier = "com.vantor.test";
    world_ = std::make_unique<engine::World>(std::move(settings));
  }
  TempWorld(const TempWorld&) = delete;
  TempWorld& operator=(const TempWorld&) = delete;

  engine::World& World() { return *world_; }
  const std::filesystem::path& Root() const { return root_.Path(); }
  std::string Data() const { return (root_ / "data").string(); }
  std::string App() const { return (root_ / "app").string(); }
  void Frame() { world_->RunFrame(1.0 / 30); }

 private:
  vantor_test::TempFolder root_{"foundation-"};  // first: removed after the World has ended
  std::unique_ptr<engine::World> world_;
};

}  // namespace foundation_test
