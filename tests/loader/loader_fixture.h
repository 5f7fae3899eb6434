#pragma once
// One temporary app for the loader tests: a World whose persistent and app-content folders live in a
// folder of this test program (the path helpers cache folders per process, so the folder is fixed
// for the run and emptied between tests), the loader's classes registered, and its statics reset.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/content/bundle_writer.h"
#include "engine/log.h"
#include "engine/world.h"
#include "foundation/cutils.h"
#include "index_packer.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/http_dns.h"
#include "loader/loader_exports.h"
#include "loader/manifest_manager.h"
#include "loader/uri_group.h"
#include "script/script_server.h"

namespace loader_test {

namespace fs = std::filesystem;

inline fs::path Root() {
  static fs::path root = fs::temp_directory_path() / ("vantor_loader_" + std::to_string(::getpid()));
  return root;
}

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vantor::Loader::RegisterLoaderClasses();
    fs::remove_all(Root());
    fs::create_directories(Root());
    engine::WorldSettings settings;
    settings.facts.persistentDataPath = (Root() / "data").string();
    settings.facts.appContentPath = (Root() / "app").string();
    settings.facts.appVersion = "1.2.3";
    world_ = std::make_unique<engine::World>(settings);
    ResetStatics();
  }
  void TearDown() override {
    engine::Log::DispatchPending();  // this test's lines never reach the next test's subscribers
    ResetStatics();
    engine::AssetStore::Instance().DestroyAll();
    world_.reset();
    fs::remove_all(Root());
  }
  static void ResetStatics() {
    Vantor::Loader::CacheManager::ClearAll();
    Vantor::Loader::ABDelayUnloadManager::removeDic().clear();
    Vantor::Loader::ABDelayUnloadManager::delaySecondTime = 0;
    Vantor::Loader::ManifestManager::Reset();
    Vantor::Loader::ManifestManager::queueDownload = nullptr;
    Vantor::Loader::UriGroup::SetUriList(nullptr);
    Vantor::Loader::HttpDns::ClearDns();
    Vantor::Loader::HttpDns::SetGetHttpDsnIp(nullptr);
    Vantor::Loader::HttpDns::SetClock(nullptr);
  }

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

  std::unique_ptr<engine::World> world_;
};

// A bound script state, for the tests that drive the loader's classes from Lua as scripts do.
class TestScript {
 public:
  TestScript() {
    script::StartOptions options;
    options.bindOnWorker = false;
    server.Start(std::move(options));
    EXPECT_TRUE(server.IsBound());
  }
  ~TestScript() { server.Close(); }
  TestScript(const TestScript&) = delete;
  TestScript& operator=(const TestScript&) = delete;

  void Run(const std::string& code) {
    try {
      server.DoString(code, "=loader_script");
    } catch (const script::LuaError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // The C++ object behind a script global that holds a registered shared instance.
  template <class T>
  T* Instance(const std::string& global) {
    const engine::Variant v = server.GetGlobal(global);
    return v.GetKind() == engine::Variant::Kind::Instance ? static_cast<T*>(v.AsInstance().object.get()) : nullptr;
  }

  script::ScriptServer server;
};

}  // namespace loader_test
