#pragma once
// One temporary app for the loader tests: the shared temporary World with the foundation's and the
// loader's process-wide state reset before and after it, and the loader's classes registered.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/content/bundle_writer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "foundation/reset_for_tests.h"
#include "index_packer.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/http_dns.h"
#include "loader/loader_exports.h"
#include "loader/manifest_manager.h"
#include "loader/reset_for_tests.h"
#include "loader/uri_group.h"
#include "test_support/script_runner.h"
#include "test_support/temp_world.h"

namespace loader_test {

namespace fs = std::filesystem;

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { Vantor::Loader::RegisterLoaderExports(); }
  void TearDown() override {
    engine::Log::DispatchPending();  // this test's lines never reach the next test's subscribers
  }

  const fs::path& Root() const { return world_.Root(); }

  static std::string Persistent() { return Vantor::Utils::CUtils::realPersistentDataPath(); }
  static std::string AppContent() { return Vantor::Utils::CUtils::realStreamingAssetsPath(); }
  static std::string Unpacked() { return Vantor::Utils::CUtils::realUncompressStreamingAssetsPath(); }
  static std::string IndexFile() { return Vantor::Utils::CUtils::GetRightFileName("filemanifest.u3d"); }

  // A one-asset bundle named `name` (asset "a", text `text`) written into `folder`.
  static fs::path WriteBundle(const fs::path& folder, const std::string& name, const std::string& text,
                              std::vector<std::string> deps = {}) {
    engine::BundleWriter w(name);
    for (auto& d : deps) w.AddDependency(d);
    w.AddAsset(engine::AssetType::Text, "a", {text.begin(), text.end()});
    w.WriteFile(folder / name);
    return folder / name;
  }

  static void WriteIndex(const fs::path& file, const std::vector<vantor_pack::IndexEntry>& entries,
                         std::int32_t appNumVersion, std::uint32_t crc = 77, bool firstLoad = false) {
    vantor_pack::IndexOptions options;
    options.appNumVersion = appNumVersion;
    options.crc32 = crc;
    options.hasFirstLoad = firstLoad;
    vantor_pack::WriteIndexBundle(entries, options, file);
  }

  void Frame(double seconds) { world_->RunFrame(seconds); }

  vantor_test::TempWorld world_{
      {.prefix = "vantor-loader-",
       .facts = [](engine::AppFacts& facts) { facts.appVersion = "1.2.3"; },
       .resets = {&Vantor::Foundation::ResetForTests, &Vantor::Loader::ResetForTests}}};
};

// A bound script state, for the tests that drive the loader's classes from Lua as scripts do.
class TestScript {
 public:
  TestScript() { lua_.Start(); }

  void Run(const std::string& code) { lua_.Run(code, "=loader_script"); }
  // The C++ object behind a script global that holds a registered shared instance.
  template <class T>
  T* Instance(const std::string& global) {
    const engine::Variant v = lua_.Server().GetGlobal(global);
    return v.GetKind() == engine::Variant::Kind::Instance ? static_cast<T*>(v.AsInstance().object.get()) : nullptr;
  }

 private:
  vantor_test::ScriptRunner lua_;
};

}  // namespace loader_test
