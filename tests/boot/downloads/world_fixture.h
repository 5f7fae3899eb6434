#pragma once
// A World for the component tests of the downloads: the shared temporary World with the foundation's,
// the loader's and the downloads' process-wide state reset before and after it, the loader's classes
// registered, and a loopback HTTP peer.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "boot/breakpoint_web_client.h"
#include "boot/reset_for_tests.h"
#include "download_fixture.h"
#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "foundation/reset_for_tests.h"
#include "loader/loader_exports.h"
#include "loader/manifest_manager.h"
#include "loader/reset_for_tests.h"
#include "test_support/temp_world.h"

namespace downloads_test {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { Vantor::Loader::RegisterLoaderExports(); }
  void TearDown() override {
    BeforeWorldEnds();
    peer_.ReleaseStalls();
    EXPECT_TRUE(Vantor::Update::BreakpointWebClient::WaitForAllThreads(10s));
    world_.End();
    peer_.Stop();
  }
  virtual void BeforeWorldEnds() {}

  // The real persistent folder (persistent folder + platform folder).
  static std::string Persistent() { return Vantor::Utils::CUtils::realPersistentDataPath(); }

  void Frame() { world_.Frame(); }
  const fs::path& Root() const { return world_.Root(); }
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

  vantor_test::TempWorld world_{{.prefix = "vantor-downloads-",
                                 .facts =
                                     [](engine::AppFacts& facts) {
                                       facts.appVersion = "1.2.3";
                                       facts.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
                                     },
                                 .resets = {&Vantor::Foundation::ResetForTests, &Vantor::Loader::ResetForTests,
                                            &Vantor::Boot::ResetForTests}}};
  vantor::peer::HttpPeer peer_;
};

}  // namespace downloads_test
