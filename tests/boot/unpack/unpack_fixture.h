#pragma once
// The unpacker's tests: app data made here and packed by vantor-pack's archive packer into the app
// content folder of a temporary World, and the first scene's part of the unpacker (label, slider and
// the disabled AppDataDecomper whose completion writes the marker, as start-up does).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "boot/app_data_decomper.h"
#include "boot/boot_exports.h"
#include "boot/reset_for_tests.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bytes.h"
#include "foundation/files/cutils.h"
#include "foundation/reset_for_tests.h"
#include "foundation/text/localization.h"
#include "loader/manifest_manager.h"
#include "loader/reset_for_tests.h"
#include "seven_zip_packer.h"
#include "test_support/files.h"
#include "test_support/temp_world.h"

namespace unpack_test {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // relative name -> content
using Vantor::Update::AppDataDecomper;

constexpr const char* kTexts =
    "first_archive_tips=Copying \n"
    "first_decompressing_tips=Unpacking \n"
    "first_decompressing_complete=Done in {0}s\n"
    "first_disk_full=Not enough room\n";

// Files of a small app data tree: bundles in the platform folder and a few elsewhere; every other
// one incompressible.
inline Files MakeAppData(int count, unsigned seed, std::size_t size = 3000) {
  std::mt19937 random(seed);
  const std::string platform = Vantor::Utils::CUtils::platformFloder();
  Files files;
  for (int i = 0; i < count; ++i) {
    std::string content(size + static_cast<std::size_t>(i), '\0');
    if (i % 2 == 0)
      for (char& c : content) c = static_cast<char>(random());
    else
      for (std::size_t k = 0; k < content.size(); ++k) content[k] = static_cast<char>('a' + (k + i) % 7);
    const std::string folder = i % 5 == 4 ? std::string("config/") : platform + "/";
    files[folder + "b" + std::to_string(seed) + "_" + std::to_string(i) + ".u3d"] = content;
  }
  return files;
}

// Writes files under folder (made empty first).
inline void WriteTree(const fs::path& folder, const Files& files) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& [name, content] : files) vantor_test::WriteFile(folder / name, content);
}

// Every regular file under folder with its content.
inline Files ReadTree(const fs::path& folder) {
  Files files;
  std::error_code ec;
  if (!fs::exists(folder, ec)) return files;
  for (const auto& item : fs::recursive_directory_iterator(folder))
    if (item.is_regular_file()) files[fs::relative(item.path(), folder).generic_string()] = vantor_test::ReadFile(item.path());
  return files;
}

class UnpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vantor::RegisterBootExports();
    Vantor::Localization::Load(Vantor::ToBytes(kTexts));
  }

  fs::path App() const { return world_.App(); }
  fs::path Local() const { return Vantor::Utils::CUtils::uncompressStreamingAssetsPath(); }
  static bool HasMarker() { return !Vantor::Loader::ManifestManager::CheckNeedUncompressStreamingAssets(); }

  // Packs files as the app package's "pkg.7z" and "seven_zip_info.txt".
  vantor_pack::PackedArchive Package(const Files& files, int level = 1) {
    const fs::path source = world_.Root() / "appdata-src";
    WriteTree(source, files);
    return vantor_pack::PackSevenZip(source, App() / "pkg.7z", level);
  }

  // The first scene's unpacker: disabled, with a label and a slider, its completion counted and
  // writing the marker.
  AppDataDecomper* AddDecomper() {
    engine::World& w = world_.World();
    label_ = engine::Ref<engine::Text>(engine::RectTransform::CreateObject(w, "label")->AddComponent<engine::Text>());
    slider_ = engine::Ref<engine::Slider>(engine::RectTransform::CreateObject(w, "slider")->AddComponent<engine::Slider>());
    auto* decomper = w.CreateObject("LoadingFirst")->AddComponent<AppDataDecomper>();
    decomper->SetEnabled(false);
    decomper->lb = label_;
    decomper->slider = slider_;
    completions_ = 0;
    decomper->onComplete = [this] {
      ++completions_;
      Vantor::Loader::ManifestManager::CompleteUncompressStreamingAssets();
    };
    return decomper;
  }

  // Enables the unpacker and runs frames until it is done (disabled) or stopped, recording the
  // slider per frame and the steps seen. False when it neither finished nor stopped in a minute.
  bool Run(AppDataDecomper* decomper) {
    sliderSeen_.clear();
    stepsSeen_.clear();
    engine::Ref<AppDataDecomper> keep(decomper);
    decomper->SetEnabled(true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (keep && keep->IsEnabled() && !keep->stopError()) {
      if (std::chrono::steady_clock::now() > end) return false;
      world_.Frame();
      if (keep) {
        sliderSeen_.push_back({keep->step(), slider_->GetValue()});
        if (stepsSeen_.empty() || stepsSeen_.back() != keep->step()) stepsSeen_.push_back(keep->step());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  vantor_test::TempWorld world_{{.prefix = "vantor-unpack-",
                                 .facts = [](engine::AppFacts& facts) { facts.appVersion = "1.0"; },
                                 .resets = {&Vantor::Foundation::ResetForTests, &Vantor::Loader::ResetForTests,
                                            &Vantor::Boot::ResetForTests}}};
  engine::Ref<engine::Text> label_;
  engine::Ref<engine::Slider> slider_;
  int completions_ = 0;
  struct Seen {
    int step;
    float slider;
  };
  std::vector<Seen> sliderSeen_;
  std::vector<int> stepsSeen_;
};

}  // namespace unpack_test
