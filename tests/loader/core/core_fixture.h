#pragma once
// A temporary app for the loader-core tests: a World whose persistent, app-content and cache folders
// live in a folder of this test program (the path helpers cache folders per process, so the folder
// is fixed for the run and emptied between tests), the loader's classes registered, every static of
// the loader reset, and helpers that write bundles and indexes and run frames.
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
#include <unistd.h>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "foundation/text/localization.h"
#include "index_packer.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/http_dns.h"
#include "loader/loader_core_exports.h"
#include "loader/manifest_manager.h"
#include "loader/resources_loader.h"
#include "loader/string_hash.h"
#include "loader/uri_group.h"
#include "test_support/log_capture.h"

namespace loader_core_test {

namespace fs = std::filesystem;
using namespace Vantor::Loader;
using Vantor::Utils::CUtils;

inline fs::path Root() {
  static fs::path root = fs::temp_directory_path() / ("vantor_loader_core_" + std::to_string(::getpid()));
  return root;
}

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
    RegisterLoaderCoreClasses();
    fs::remove_all(Root());
    fs::create_directories(Root());
    engine::WorldSettings settings;
    settings.facts.persistentDataPath = (Root() / "data").string();
    settings.facts.appContentPath = (Root() / "app").string();
    settings.facts.temporaryCachePath = (Root() / "cache").string();
    settings.facts.appVersion = "1.2.3";
    settings.facts.deviceModel = "TestPhone";
    world_ = std::make_unique<engine::World>(settings);
    ResetStatics();
    // The budget never cuts a pass short unless a test moves this clock: passes do the same work
    // however fast the machine is.
    clock_.Install();
    ResourcesLoader::Initialize();
  }

  void TearDown() override {
    // Let running work drain so that nothing of this test reaches the next.
    RunUntil([] { return ResourcesLoader::IsIdle(); }, 2000);
    world_.reset();
    ResetStatics();
    engine::AssetStore::Instance().DestroyAll();
    fs::remove_all(Root());
  }

  static void ResetStatics() {
    CacheManager::ClearAll();
    ABDelayUnloadManager::removeDic().clear();
    ABDelayUnloadManager::delaySecondTime = 0;
    ManifestManager::Reset();
    ManifestManager::queueDownload = nullptr;
    UriGroup::SetUriList(nullptr);
    HttpDns::ClearDns();
    HttpDns::SetGetHttpDsnIp(nullptr);
    HttpDns::SetClock(nullptr);
    ResourcesLoader::asyncSize = 0;
    ResourcesLoader::maxLoading = 3;
    ResourcesLoader::bundleMax = 5;
    ResourcesLoader::BundleLoadBreakMilliSeconds = 25.0f;
    ResourcesLoader::SetStopwatchClock(nullptr);
    Vantor::Localization::Reset();
  }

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

  void Frame() { world_->RunFrame(1.0 / 30.0); }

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

  std::unique_ptr<engine::World> world_;
  FakeClock clock_;
};

}  // namespace loader_core_test
