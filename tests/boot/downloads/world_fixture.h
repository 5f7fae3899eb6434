#pragma once
// A World for the component tests of the downloads: its persistent folder lives in a folder of this
// test program (the path helpers cache folders per process, so it is fixed for the run and emptied
// between tests), the loader's classes are registered and the manifest manager is reset.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "boot/breakpoint_web_client.h"
#include "download_fixture.h"
#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "loader/loader_exports.h"
#include "loader/manifest_manager.h"

namespace downloads_test {

inline fs::path ProcessRoot() {
  static fs::path root = fs::temp_directory_path() / ("vantor_downloads_world_" + std::to_string(::getpid()));
  return root;
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vantor::Loader::RegisterLoaderClasses();
    fs::remove_all(ProcessRoot());
    fs::create_directories(ProcessRoot());
    engine::WorldSettings settings;
    settings.facts.persistentDataPath = (ProcessRoot() / "data").string();
    settings.facts.appContentPath = (ProcessRoot() / "app").string();
    settings.facts.appVersion = "1.2.3";
    settings.facts.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    world_ = std::make_unique<engine::World>(settings);
    Vantor::Loader::ManifestManager::Reset();
  }
  void TearDown() override {
    BeforeWorldEnds();
    peer_.ReleaseStalls();
    EXPECT_TRUE(Vantor::Update::BreakpointWebClient::WaitForAllThreads(10s));
    Vantor::Loader::ManifestManager::Reset();
    world_.reset();
    peer_.Stop();
    fs::remove_all(ProcessRoot());
  }
  virtual void BeforeWorldEnds() {}

  // The real persistent folder (persistent folder + platform folder).
  static std::string Persistent() { return Vantor::Utils::CUtils::realPersistentDataPath(); }

  void Frame() { world_->RunFrame(1.0 / 30.0); }
  // Runs frames (letting download threads work between them) until done() holds; false after timeout.
  bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  std::unique_ptr<engine::World> world_;
  vantor::peer::HttpPeer peer_;
};

}  // namespace downloads_test
