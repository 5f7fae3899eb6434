#pragma once
// Shared pieces of the Java-side tests (the platform tests use them too): fixed device facts, a runtime
// over the folder of the shared temporary World, and a capture of the engine log.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "javaside/java_runtime.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"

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
    javaside::JavaRuntimeSettings settings;
    settings.facts = FixedFacts();
    settings.storagePath = folder_;
    settings.expansionFile = folder_ / "main.obb";
    runtime_ = std::make_unique<javaside::JavaRuntime>(std::move(settings));
  }

  javaside::JavaRuntime& Runtime() { return *runtime_; }
  engine::World& World() { return world_.World(); }
  void Frame() { world_.Frame(); }

  LogCapture log_;
  vantor_test::TempWorld world_{{.prefix = "javaside-"}};
  const std::filesystem::path& folder_ = world_.Root();
  std::unique_ptr<javaside::JavaRuntime> runtime_;  // last: it ends before the World
};

}  // namespace javaside_test
