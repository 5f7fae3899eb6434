#pragma once
// The client's main job (Vantor::App::ClientSession) on an app package written by the test: its
// app.json, a built-in index (or none), a language table and scripts; the statistics service and the
// content host are one loopback HTTP peer, so the funnel events arrive there as pre-login reports.
// Every layer's process-wide state is reset before and after each case.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "boot/first_scene.h"
#include "boot/loading_first.h"
#include "client_session.h"
#include "engine/content/bundle_writer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/text/localization.h"
#include "host/plua.h"
#include "http_peer.h"
#include "index_packer.h"
#include "javaside/java_runtime.h"
#include "loader/manifest_manager.h"
#include "platform/p_report.h"
#include "test_support/reset_all_layers.h"
#include "test_support/temp_folder.h"

namespace startup_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Vantor::App::ClientSession;
using Vantor::App::ClientSessionOptions;

inline std::string Md5(const std::string& text) { return Vantor::Cryptograph::CryptographHelper::Md5String(text); }

class StartupTest : public ::testing::Test {
 protected:
  // A fresh package, data folder and peer; a case may call TearDown() and SetUp() again for each row.
  void SetUp() override {
    vantor_test::ResetAllLayers();
    dir_ = std::make_unique<vantor_test::TempFolder>("vantor-startup-");
    peer_ = std::make_unique<vantor::peer::HttpPeer>();
    options_ = {};
    options_.package.folder = (dir_->Path() / "pkg").string();
    options_.package.identifier = "com.vantor.startuptest";
    options_.package.version = "1.0.0";
    options_.package.platformConfig.statsHost = "127.0.0.1";
    options_.package.platformConfig.statsPort = peer_->Port();
    options_.dataFolder = (dir_->Path() / "data").string();
    fs::create_directories(Platform());
    fs::create_directories(Package() / "luac");
    WriteAppData({{"data.txt", "app data"}});
  }
  void TearDown() override {
    session_.reset();
    if (peer_) peer_->Stop();
    vantor_test::ResetAllLayers();
  }

  fs::path Package() const { return options_.package.folder; }
  fs::path Platform() const { return Package() / Md5("android"); }
  fs::path Data() const { return options_.dataFolder; }
  fs::path PersistentPlatform() const { return Data() / Md5("android"); }

  // The built-in bundle index (no bundles listed).
  void WriteIndex(std::int32_t appNumVersion = 1) {
    vantor_pack::IndexOptions index;
    index.appNumVersion = appNumVersion;
    vantor_pack::WriteIndexBundle({}, index, Platform() / (Md5("filemanifest") + ".u3d"));
  }
  // The English language table in the app content.
  void WriteTable(const std::string& text) {
    const std::string bundle = Md5("lan+english") + ".u3d";
    engine::BundleWriter writer(bundle);
    writer.AddAsset(engine::AssetType::Bytes, "lan+english", {text.begin(), text.end()});
    writer.WriteFile(Platform() / bundle);
  }
  // The app data: pkg.7z (made by bsdtar) of these files, and its count file. Every package has some.
  void WriteAppData(const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path tree = dir_->Path() / "appdata";
    fs::remove_all(tree);
    for (const auto& [name, text] : files) {
      fs::create_directories((tree / name).parent_path());
      std::ofstream(tree / name, std::ios::binary) << text;
    }
    const std::string command = "bsdtar --format 7zip -cf '" + (Package() / "pkg.7z").string() + "' -C '" +
                                tree.string() + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ofstream(Package() / "seven_zip_info.txt") << files.size();
  }
  // The unpack marker's name for the index of WriteIndex (its CRC-32 over no entries).
  std::string UnpackMarker() const {
    return "v_" + options_.package.version + "_" + std::to_string(Vantor::Loader::ManifestManager::fileManifest->crc32);
  }
  // A built-in script module.
  void WriteScript(const std::string& module, const std::string& code) {
    std::ofstream(Package() / "luac" / Md5(module), std::ios::binary) << code;
  }

  void Start() {
    options_.runner.clock = engine::ClockMode::Virtual;
    session_ = std::make_unique<ClientSession>(options_);
  }
  // Frames on the virtual clock (the workers get a moment between them) until the run ends; nullopt
  // after 20 s of wall time.
  std::optional<int> RunToEnd() {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
      if (std::optional<int> code = session_->Step()) return code;
      std::this_thread::sleep_for(200us);
    }
    return std::nullopt;
  }
  // Frames until done() holds; false after 20 s of wall time.
  bool StepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!done() && std::chrono::steady_clock::now() < end) {
      if (session_->Step()) return done();
      std::this_thread::sleep_for(200us);
    }
    return done();
  }
  LoadingFirst* First() const {
    engine::SceneObject* object = session_->World().FindObject(kFirstSceneName);
    return object != nullptr ? object->GetComponent<LoadingFirst>() : nullptr;
  }

  // The funnel's report names in the order they arrived, once no more come (frames keep running so that
  // the upload queue sends what waits).
  std::vector<std::string> Funnel() {
    std::size_t seen = 0;
    for (int quiet = 0, i = 0; quiet < 40 && i < 3000; ++i) {
      session_->World().RunFrame(1.0 / 30);
      std::this_thread::sleep_for(1ms);
      const std::size_t now = peer_->RequestsTo(Vantor::Platform::PReport::kPath).size();
      quiet = now == seen && peer_->WaitForIdle(0ms) ? quiet + 1 : 0;
      seen = now;
    }
    std::vector<std::string> names;
    for (const auto& record : peer_->RequestsTo(Vantor::Platform::PReport::kPath))
      if (const auto* field = record.Field("event_id")) names.push_back(field->value);
    return names;
  }
  // Whether `wanted` appears in `names` in that order (other names may stand between).
  static bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
    std::size_t next = 0;
    for (const std::string& name : names)
      if (next < wanted.size() && name == wanted[next]) ++next;
    return next == wanted.size();
  }

  std::unique_ptr<vantor_test::TempFolder> dir_;
  std::unique_ptr<vantor::peer::HttpPeer> peer_;
  ClientSessionOptions options_;
  std::unique_ptr<ClientSession> session_;
};

}  // namespace startup_test
