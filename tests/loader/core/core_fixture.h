#pragma once
// A temporary app for the loader-core tests: the shared temporary World (device "TestPhone", version
// 1.2.3) with the foundation's and the loader's process-wide state reset before and after it, the
// loader's classes registered, and helpers that write bundles and indexes and run frames.
//
// Frames run on a virtual clock (1/30 s each). Work on the engine's content worker and the HTTP
// worker finishes in real time, so RunUntil lets real time pass between frames while it waits; it
// bounds the wait by a frame count, never asserts on time.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "foundation/reset_for_tests.h"
#include "foundation/text/localization.h"
#include "index_packer.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/http_dns.h"
#include "loader/loader_exports.h"
#include "loader/manifest_manager.h"
#include "loader/reset_for_tests.h"
#include "loader/resources_loader.h"
#include "foundation/scripting/string_hash.h"
#include "loader/uri_group.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"

namespace loader_core_test {

namespace fs = std::filesystem;
using namespace Vantor::Loader;
using Vantor::Utils::StringToHash;
using Vantor::Utils::CUtils;

using vantor_test::LogCapture;

// A fake stopwatch clock: reads return `now`, then advance it by `tick` (0: time moves only when a
// test or a callback moves it).
struct FakeClock {
  double now = 1000.0;
  double tick = 0.0;
  void Install() {
    ResourcesLoader::SetStopwatchClock([this] {
      double t = now;
      now += tick;
      return t;
    });
  }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLoaderExports();
    // The budget never cuts a pass short unless a test moves this clock: passes do the same work
    // however fast the machine is.
    clock_.Install();
    ResourcesLoader::Initialize();
  }

  void TearDown() override {
    // Let running work drain so that nothing of this test reaches the next.
    RunUntil([] { return ResourcesLoader::IsIdle(); }, 2000);
    world_.End();
  }

  const fs::path& Root() const { return world_.Root(); }

  // Folders the default URI group reads: 0 persistent, 1 unpacked app content.
  static fs::path Persistent() { return CUtils::realPersistentDataPath(); }
  static fs::path Unpacked() { return CUtils::realUncompressStreamingAssetsPath(); }
  static fs::path AppContent() { return CUtils::realStreamingAssetsPath(); }

  // A bundle `name` in `folder` with text assets {asset name: text}.
  static fs::path WriteBundle(const fs::path& folder, const std::string& name,
                              const std::vector<std::pair<std::string, std::string>>& texts,
                              const std::vector<std::string>& deps = {}) {
    engine::BundleWriter w(name);
    for (const auto& d : deps) w.AddDependency(d);
    for (const auto& [asset, text] : texts) w.AddAsset(engine::AssetType::Text, asset, {text.begin(), text.end()});
    w.WriteFile(folder / name);
    return folder / name;
  }

  // Writes the bundle index of every bundle in `folder` into the app content and loads it.
  static void IndexAndLoad(const fs::path& folder, std::map<std::string, std::int32_t> bands = {}) {
    vantor_pack::IndexOptions options;
    options.appNumVersion = 1;
    options.crc32 = 99;
    options.bands = std::move(bands);
    auto entries = vantor_pack::ScanBundles(folder, options);
    vantor_pack::WriteIndexBundle(entries, options, AppContent() / CUtils::GetRightFileName("filemanifest.u3d"));
    ManifestManager::LoadFileManifest({});
    ASSERT_TRUE(ManifestManager::fileManifest) << "index did not load";
  }

  void Frame() { world_.Frame(); }

  // Runs frames until pred() holds (true) or maxFrames have run (false).
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Frame();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return pred();
  }

  static std::string TextOf(const engine::Variant& data) {
    if (data.GetKind() == engine::Variant::Kind::String) return data.AsString();
    if (data.GetKind() != engine::Variant::Kind::Object) return {};
    if (auto* text = dynamic_cast<engine::TextAsset*>(data.AsObject().Get())) return text->Text();
    return {};
  }

  FakeClock clock_;  // before the World: its reset drops this clock first
  vantor_test::TempWorld world_{{.prefix = "vantor-loader-core-",
                                 .facts =
                                     [](engine::AppFacts& facts) {
                                       facts.appVersion = "1.2.3";
                                       facts.deviceModel = "TestPhone";
                                     },
                                 .resets = {&Vantor::Foundation::ResetForTests, &Vantor::Loader::ResetForTests}}};
};

}  // namespace loader_core_test
