// The loader from Lua: the sample demo script runs against the packed sample bundles, through the
// exported classes (requests by name with callbacks, a group from a table, a language table).

#include "core_fixture.h"
#include "foundation/foundation_exports.h"
#include "pack_samples.h"
#include "script/script_server.h"

namespace loader_core_test {
namespace {

class ScriptTest : public CoreTest {
 protected:
  void SetUp() override {
    Vantor::RegisterFoundationExports();
    CoreTest::SetUp();
    server_ = std::make_unique<script::ScriptServer>();
    script::StartOptions options;
    options.bindOnWorker = false;
    server_->Start(std::move(options));
    ASSERT_TRUE(server_->IsBound());
  }
  void TearDown() override {
    server_->Close();
    server_.reset();
    CoreTest::TearDown();
  }
  std::unique_ptr<script::ScriptServer> server_;
};

TEST_F(ScriptTest, TheSampleDemoLoadsBundlesByRequestWithDependencies) {
  PackSamples(Unpacked());
  ManifestManager::fileManifest =
      ManifestManager::ReadFileManifest((Unpacked() / CUtils::GetRightFileName("filemanifest.u3d")).string(), true);
  ASSERT_TRUE(ManifestManager::fileManifest);
  server_->DoString("dofile('" + std::string(VANTOR_SAMPLES_DIR) + "/loader_demo.lua')", "=demo");
  script::LuaFunction poll = server_->GetFunction("demo_poll");
  ASSERT_TRUE(RunUntil([&] {
    if (!server_->GetGlobal("demo_done").IsNil() && server_->GetGlobal("demo_done").AsBool()) return true;
    poll.Call();
    return false;
  }));
  engine::Variant lines = server_->GetGlobal("demo_lines");
  std::vector<std::string> text;
  for (const auto& l : lines.AsList()) text.push_back(l.AsString());
  auto at = [&](const std::string& line) {
    return std::find(text.begin(), text.end(), line) - text.begin();
  };
  const std::string shared = "opened " + CUtils::GetRightFileName("shared.u3d");
  const std::string ui = "opened " + CUtils::GetRightFileName("ui.u3d");
  const std::string heroes = "opened " + CUtils::GetRightFileName("heroes.u3d");
  ASSERT_LT(at(heroes), static_cast<std::ptrdiff_t>(text.size()));
  EXPECT_LT(at(shared), at(heroes));
  EXPECT_LT(at(ui), at(heroes));
  EXPECT_LT(at("hero = {\"name\": \"Ann\", \"level\": 3}\n"), static_cast<std::ptrdiff_t>(text.size()));
  EXPECT_LT(at("title = Vantor\n"), static_cast<std::ptrdiff_t>(text.size()));
  EXPECT_LT(at("group done, errors: false"), static_cast<std::ptrdiff_t>(text.size()));
  EXPECT_LT(at("greeting = Hello from the sample table"), static_cast<std::ptrdiff_t>(text.size()));
}

// Scripts name asset kinds by the engine's asset class names.
TEST_F(ScriptTest, AssetLoadTypesReadAsTheirClassNames) {
  server_->DoString(
      "local C = Vantor.Loader.CacheManager\n"
      "type_names = C.Typeof_Texture2D.name .. ' ' .. C.Typeof_AudioClip.name .. ' ' .. C.Typeof_Object.name",
      "=types");
  EXPECT_EQ(server_->GetGlobal("type_names").AsString(), "Texture2D AudioClip Object");
}

}  // namespace
}  // namespace loader_core_test
