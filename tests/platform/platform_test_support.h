#pragma once
// Shared pieces of the platform tests: the shared temporary World and a Java runtime over its folder
// with fixed device facts, a fixed wall clock, settings that send uploads nowhere unless a test points
// them at a peer, and the Java-side tests' log capture. The process-wide state of the foundation, the
// loader and the platform is reset before and after each test.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../javaside/javaside_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/diagnostics/tlogger.h"
#include "foundation/reset_for_tests.h"
#include "javaside/java_runtime.h"
#include "loader/http_dns.h"
#include "loader/reset_for_tests.h"
#include "platform/msdk_dns_helper.h"
#include "platform/p_report.h"
#include "platform/platform_config.h"
#include "platform/reset_for_tests.h"
#include "platform/talking_data.h"
#include "platform/unix_clock.h"
#include "test_support/temp_world.h"

namespace platform_test {

using javaside_test::FixedFacts;
using javaside_test::LogCapture;

// A port on loopback where nothing listens: uploads fail at once.
inline constexpr int kClosedPort = 9;
inline constexpr double kStartTime = 1700000000.0;

class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() {
    javaside::JavaRuntimeSettings java;
    java.facts = FixedFacts();
    java.storagePath = world_.Root();
    runtime_ = std::make_unique<javaside::JavaRuntime>(std::move(java));

    Vantor::Platform::PlatformConfig config;
    config.statsHost = "127.0.0.1";
    config.statsPort = kClosedPort;
    config.partnerHost = "127.0.0.1";
    config.partnerPort = kClosedPort;
    Vantor::Platform::PlatformConfig::Set(config);
    Vantor::Platform::UnixClock::SetSource([this] { return now_; });
  }

  ~PlatformTest() override {
    world_.End();  // before the runtime: destroy hooks may still call Java
    runtime_.reset();
  }

  engine::World& World() { return world_.World(); }
  javaside::JavaRuntime& Runtime() { return *runtime_; }
  javaside::CallLog& Calls() { return runtime_->Calls(); }
  void Frame(int count = 1) { world_.Frame(count); }
  // Lets the Java side finish what it was asked.
  void SettleJava() { runtime_->WaitUntilIdle(); }
  // Runs frames until `done` holds, for results that come from another thread or a peer. The limit only
  // ends a broken test; nothing is measured.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void SetConfig(const std::function<void(Vantor::Platform::PlatformConfig&)>& change) {
    Vantor::Platform::PlatformConfig config = Vantor::Platform::PlatformConfig::Get();
    change(config);
    Vantor::Platform::PlatformConfig::Set(config);
  }
  // "Class.method" names of the calls into Java, in order.
  std::vector<std::string> CallNames() { return runtime_->Calls().CallNames(); }

  LogCapture log_;
  double now_ = kStartTime;
  vantor_test::TempWorld world_{{.prefix = "platform-",
                                 .facts =
                                     [](engine::AppFacts& facts) {
                                       facts.appVersion = "2.3.4";
                                       facts.deviceModel = "TestPhone";
                                       facts.operatingSystem = "Android OS 12 / API-31";
                                       facts.screenWidth = 2560;
                                       facts.screenHeight = 1440;
                                     },
                                 .resets = {&Vantor::Foundation::ResetForTests, &Vantor::Loader::ResetForTests,
                                            &Vantor::Platform::ResetForTests},
                                 .frameSeconds = 0.25}};
  std::unique_ptr<javaside::JavaRuntime> runtime_;
};

}  // namespace platform_test
