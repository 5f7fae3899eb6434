#pragma once
// The named-sprite tests' fixture: the view UI fixture with the content loader running over the test
// World's folders, bundles packed by vantor-pack into the unpacked app content (atlas "a_atlas" in
// bundle "a", atlas "b" in bundle "b", the icons bundle with and without alpha textures, and a
// TPAtlasManager asset that also maps a web address), and a loopback HTTP peer serving a PNG.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bundle_packer.h"
#include "engine/content/bundle.h"
#include "engine/content/data_asset.h"
#include "engine/render/png_writer.h"
#include "foundation/files/cutils.h"
#include "foundation/reset_for_tests.h"
#include "http_peer.h"
#include "loader/reset_for_tests.h"
#include "loader/resources_loader.h"
#include "test_support/temp_folder.h"
#include "view/ui/t_p_atlas_manager.h"
#include "view_ui_fixture.h"

namespace view_ui_test {

namespace fs = std::filesystem;

class NamedSpritesTest : public ViewUiTest {
 protected:
  static void SetUpTestSuite() { peerInstance = std::make_unique<vantor::peer::HttpPeer>(); }
  static void TearDownTestSuite() { peerInstance.reset(); }

  void SetUp() override {
    Vantor::Foundation::ResetForTests();
    Vantor::Loader::ResetForTests();
    ViewUiTest::SetUp();
    Vantor::Loader::ResourcesLoader::Initialize();
    peer_.ClearRequests();
    peer_.ClearFaults();
    peer_.SetBody("/img/web.png", Png(8, 4));
    PackFixtures();
  }
  void TearDown() override {
    peer_.ReleaseStalls();
    RunUntil([] { return Vantor::Loader::ResourcesLoader::IsIdle(); }, 2000);
    // The images give their loaders back before the loader's state goes.
    world_.End();
    ViewUiTest::TearDown();
    Vantor::Loader::ResetForTests();
    Vantor::Foundation::ResetForTests();
  }

  // Runs frames until pred() holds (true) or maxFrames have run (false); real time passes between
  // frames for the loader's workers.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return pred();
  }
  bool RunUntilIdle() { return RunUntil([] { return Vantor::Loader::ResourcesLoader::IsIdle(); }); }

  // PNG bytes of a w x h opaque picture.
  std::string Png(int width, int height) {
    const fs::path file = sources_.Path() / "tmp.png";
    WritePng(file, width, height);
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void WritePng(const fs::path& file, int width, int height, std::uint8_t alpha = 255) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {200, 60, 30, alpha});
    std::string error;
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(engine::SavePng(file, width, height, rgba, error)) << error;
  }
  static void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // Packs one source folder and puts the bundle where the loader finds `name`.
  void Pack(const std::string& name) {
    vantor_pack::PackOptions options;
    options.hashNames = true;
    const auto packed = vantor_pack::PackBundle(sources_.Path() / name, sources_.Path() / "out", options);
    const fs::path target = fs::path(Vantor::Utils::CUtils::realUncompressStreamingAssetsPath()) /
                            Vantor::Utils::CUtils::GetRightFileName(name + ".u3d");
    fs::create_directories(target.parent_path());
    fs::copy_file(packed.file, target, fs::copy_options::overwrite_existing);
  }

  void PackFixtures() {
    const fs::path src = sources_.Path();
    WriteText(src / "a" / "bundle.json", R"({"name": "a.u3d"})");
    WritePng(src / "a" / "a_atlas.atlas" / "star.png", 40, 20);
    WriteText(src / "a" / "a_atlas.atlas" / "atlas.json", R"({"frames": {"star": {"pivot": [0.25, 0]}}})");
    Pack("a");
    WriteText(src / "b" / "bundle.json", R"({"name": "b.u3d"})");
    WritePng(src / "b" / "b.atlas" / "moon.png", 16, 16);
    Pack("b");
    WriteText(src / "icons" / "bundle.json", R"({"name": "icons.u3d"})");
    WritePng(src / "icons" / "hero_tex.png", 30, 60);
    WriteText(src / "icons" / "hero.sprite.json", R"({"texture": "hero_tex", "rect": [0, 0, 30, 60]})");
    WritePng(src / "icons" / "hero_alpha.png", 30, 60, 128);
    WritePng(src / "icons" / "plain_tex.png", 10, 10);
    WriteText(src / "icons" / "plain.sprite.json", R"({"texture": "plain_tex", "rect": [0, 0, 10, 10]})");
    Pack("icons");
    // The atlas index, a data asset of its own bundle.
    WriteText(src / "config" / "bundle.json", R"({"name": "config.u3d"})");
    WriteText(src / "config" / "atlasindex.data.json", R"({"type": "TPAtlasManager", "fields": {
      "spriteNames": ["star", "moon", "star", ")" + peer_.Url("/x.png") + R"("],
      "atlasNames": ["A_Atlas", "b", "b", "a_atlas"]}})");
    Pack("config");
  }

  // Installs the packed index as the start-up configuration does.
  void InstallIndex() {
    const fs::path file = fs::path(Vantor::Utils::CUtils::realUncompressStreamingAssetsPath()) /
                          Vantor::Utils::CUtils::GetRightFileName("config.u3d");
    engine::Bundle* bundle = engine::Bundle::OpenFile(file);
    ASSERT_NE(bundle, nullptr);
    auto* asset = static_cast<engine::DataAsset*>(bundle->LoadAsset("atlasindex", engine::AssetType::DataAsset));
    ASSERT_NE(asset, nullptr) << bundle->LastError();
    TPAtlasManager::instance2018() = asset->As<TPAtlasManager>();
    ASSERT_TRUE(TPAtlasManager::instance2018());
    bundle->Unload(true);
  }

  static inline std::unique_ptr<vantor::peer::HttpPeer> peerInstance;
  vantor::peer::HttpPeer& peer_ = *peerInstance;
  vantor_test::TempFolder sources_{"vantor-named-sprites-"};
};

}  // namespace view_ui_test
