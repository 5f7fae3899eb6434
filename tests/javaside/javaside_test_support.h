#pragma once
// Shared pieces of the Java-side tests (the platform tests use them too): fixed device facts, a runtime
// over a temporary folder, a World, and a capture of the engine log.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "test_support/log_capture.h"
#include "engine/core/world.h"
#include "javaside/java_runtime.h"

namespace javaside_test {

using LogCapture = vantor_test::LogCapture;

inline javaside::DeviceFacts FixedFacts() {
  javaside::DeviceFacts facts;
  facts.serial = "0123456789abcdef0123456789abcdef";
  facts.macAddress = "02:42:ac:11:00:02";
  facts.firstInterfaceAddress = {0x02, 0x42, 0xac, 0x11, 0x00, 0x02};
  facts.language = "ko";
  facts.country = "KR";
  return facts;
}

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() / ("javaside-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    world_ = std::make_unique<engine::World>(engine::WorldSettings{{}, folder_});
    javaside::JavaRuntimeSettings settings;
    settings.facts = FixedFacts();
    settings.storagePath = folder_;
    settings.expansionFile = folder_ / "main.obb";
    runtime_ = std::make_unique<javaside::JavaRuntime>(std::move(settings));
  }
  ~RuntimeTest() override {
    runtime_.reset();
    world_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  javaside::JavaRuntime& Runtime() { return *runtime_; }
  engine::World& World() { return *world_; }
  void Frame() { world_->RunFrame(1.0 / 30); }

  LogCapture log_;
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<javaside::JavaRuntime> runtime_;
};

}  // namespace javaside_test
