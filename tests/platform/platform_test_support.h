#pragma once
// Shared pieces of the platform tests: a World and a Java runtime over a temporary folder with fixed
// device facts, a fixed wall clock, settings that send uploads nowhere unless a test points them at a
// peer, and the Java-side tests' log capture. Every process-wide piece of state the platform keeps is put
// back when the fixture ends.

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
#include "javaside/java_runtime.h"
#include "loader/http_dns.h"
#include "platform/msdk_dns_helper.h"
#include "platform/p_report.h"
#include "platform/platform_config.h"
#include "platform/talking_data.h"
#include "platform/unix_clock.h"

namespace platform_test {

using javaside_test::FixedFacts;
using javaside_test::LogCapture;

// A port on loopback where nothing listens: uploads fail at once.
inline constexpr int kClosedPort = 9;
inline constexpr double kStartTime = 1700000000.0;

class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() {
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() / ("platform-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(folder_ / "data");
    engine::WorldSettings settings;
    settings.facts.persistentDataPath = (folder_ / "data").string();
    settings.facts.appContentPath = (folder_ / "app").string();
    settings.facts.appVersion = "2.3.4";
    settings.facts.deviceModel = "TestPhone";
    settings.facts.operatingSystem = "Android OS 12 / API-31";
    settings.facts.screenWidth = 2560;
    settings.facts.screenHeight = 1440;
    world_ = std::make_unique<engine::World>(std::move(settings));

    javaside::JavaRuntimeSettings java;
    java.facts = FixedFacts();
    java.storagePath = folder_;
    runtime_ = std::make_unique<javaside::JavaRuntime>(std::move(java));

    Vantor::Platform::PlatformConfig config;
    config.statsHost = "127.0.0.1";
    config.statsPort = kClosedPort;
    config.partnerHost = "127.0.0.1";
    config.partnerPort = kClosedPort;
    Vantor::Platform::PlatformConfig::Set(config);
    Vantor::Platform::UnixClock::SetSource([this] { return now_; });
    Vantor::Loader::HttpDns::ClearDns();
  }

  ~PlatformTest() override {
    world_.reset();  // before the runtime: destroy hooks may still call Java
    runtime_.reset();
    Vantor::Platform::PlatformConfig::Set({});
    Vantor::Platform::UnixClock::SetSource({});
    Vantor::Platform::PReport::ClearFailedEvents();
    Vantor::Platform::TalkingDataProxy::ClearAccount();
    Vantor::Platform::MsdkDnsHelper::Shutdown();
    TLogger::SetCrashReportLog(nullptr);
    Vantor::Loader::HttpDns::ClearDns();
    engine::AudioListener::SetPause(false);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  engine::World& World() { return *world_; }
  javaside::JavaRuntime& Runtime() { return *runtime_; }
  javaside::CallLog& Calls() { return runtime_->Calls(); }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world_->RunFrame(0.25);
  }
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
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<javaside::JavaRuntime> runtime_;
};

}  // namespace platform_test
