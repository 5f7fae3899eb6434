#pragma once
// A temporary World and a script state with the foundation's classes bound, for the helper surface's
// script-driven tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bundle_packer.h"
#include "foundation/foundation_exports.h"
#include "test_support/script_runner.h"
#include "../test_support.h"

namespace foundation_test {

class HelperScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vantor::RegisterFoundationExports();
    ASSERT_NO_FATAL_FAILURE(lua_.Start());
  }

  void Run(const std::string& code) { lua_.Run(code, "=helpers"); }
  // The message of the error the code raises ("" when it runs through).
  std::string Fails(const std::string& code) { return lua_.Fails(code, "=helpers"); }

  // The bytes of a bundle packed from a fixture folder beside the tests.
  static std::vector<std::uint8_t> Packed(const char* folder) {
    return vantor_pack::BuildBundle(std::filesystem::path(VANTOR_TEST_DATA_DIR) / "scripting" / folder, {}).Build();
  }

  TempWorld world_{FoundationWorld()};
  vantor_test::ScriptRunner lua_;
};

}  // namespace foundation_test
