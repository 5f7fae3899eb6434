// LoadFirstHelper as scripts call it (the never-preloaded list, ReOpen while the host lives), the
// shared-bundle hook, PlayMovie and Configs.
#include "boot/configs.h"
#include "boot/load_first_helper.h"
#include "boot/play_movie.h"
#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/core/device_display.h"
#include "foundation/files/cutils.h"
#include "host/plua.h"
#include "loader/c_request.h"
#include "startup_fixture.h"

namespace startup_test {
namespace {

// main.lua counts its runs in a file: the first run replaces the list, sets the host's destroy slot and
// reopens the first scene while its host lives; the second checks what survived, loads the index again
// and restarts through the host; the third exits 10 + runs.
TEST_F(StartupTest, ScriptsReopenTheFirstSceneAndStartUpRunsAgainOnAFreshState) {
  WriteIndex();
  // Both files live outside the Lua state, which is new on each run, so they can carry the run
  // count and the old host's output across restarts.
  const std::string runs = (dir_->Path() / "runs.txt").string();
  const std::string destroyed = (dir_->Path() / "destroyed.txt").string();
  WriteScript("main", R"(
local H = LoadFirstHelper
local f = io.open(")" + runs + R"(", "r")
local runs = (f and tonumber(f:read("*a")) or 0) + 1
if f then f:close() end
f = io.open(")" + runs + R"(", "w"); f:write(tostring(runs)); f:close()
if runs == 1 then
  assert(#H.specialAssetbundles == 1, "one entry at first")
  assert(H.specialAssetbundles[1] == Vantor.Utils.CUtils.GetRightFileName("icons.u3d"), H.specialAssetbundles[1])
  H.specialAssetbundles = {"a.u3d", "b.u3d"}
  leftover = "old state"
  Vantor.PLua.instance.onDestroyFn = function()
    local g = io.open(")" + destroyed + R"(", "w"); g:write(leftover); g:close()
  end
  H.ReOpen(0)
else
  assert(leftover == nil, "a fresh state")
  assert(#H.specialAssetbundles == 2 and H.specialAssetbundles[2] == "b.u3d", "the list survives the restart")
  Vantor.Loader.ManifestManager.fileManifest = nil
  H.LoadFileManifest()
  assert(Vantor.Loader.ManifestManager.fileManifest ~= nil, "the built-in index is loaded again")
  if runs == 2 then
    Vantor.PLua.ReStart(0)
  else
    os.exit(10 + runs)
  end
end
)");
  Start();
  // The third run exits with 10 + 3 = 13. A failed assert in the script would stop it before
  // os.exit, so this code also vouches for the checks inside.
  EXPECT_EQ(RunToEnd(), 13);
  std::ifstream in(destroyed);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "old state") << "the old host's destroy slot ran on its own state";
}

TEST_F(StartupTest, TheSharedBundleHookPreloadsSharedBundlesButNotSpecialOnes) {
  WriteIndex();
  WriteScript("main", "");
  Start();
  session_->Step();
  struct Case {
    const char* name;
    std::string key;
    bool shared;
    bool preloaded;
  };
  // The list of special bundles starts with this same converted name, so the key has to go through
  // GetRightFileName to match it.
  const std::string icons = Vantor::Utils::CUtils::GetRightFileName("icons.u3d");
  const Case cases[] = {
      {"shared", "shared.u3d", true, true},
      {"not shared", "plain.u3d", false, false},
      {"the icon bundle", icons, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_->Path() / ("bundle-" + c.key);
    // Two assets go into each bundle, so a preload raises the store's count by exactly 2.
    engine::BundleWriter writer(c.key);
    writer.AddAsset(engine::AssetType::Text, "a", {'1'});
    writer.AddAsset(engine::AssetType::Text, "b", {'2'});
    writer.WriteFile(file);
    engine::Bundle* bundle = engine::Bundle::OpenFile(file);
    Vantor::Loader::CRequest* req = Vantor::Loader::CRequest::Get();
    req->SetRelativeUrl(c.key);
    req->SetIsShared(c.shared);
    // The cases differ by key, so a request that altered the name would test something else.
    ASSERT_EQ(req->key(), c.key);
    // Counted after the bundle is opened and afresh for each case, so the difference comes from
    // the hook alone.
    const std::size_t before = engine::AssetStore::Instance().Count();
    LoadFirstHelper::OnSharedComplete(req, bundle);
    EXPECT_EQ(engine::AssetStore::Instance().Count() - before, c.preloaded ? 2u : 0u);
    bundle->Unload(true);
    Vantor::Loader::CRequest::Release(req);
  }
}

TEST_F(StartupTest, PlayMovieRecordsItsMovieThenEnablesTheStartComponent) {
  WriteIndex();
  // This script can run only after the start component is enabled, so exit code 4 shows that
  // PlayMovie enabled it.
  WriteScript("main", "os.exit(4)");
  Start();
  engine::World& world = session_->World();
  // A scene in PlayMovie's style: the start component disabled until the movie is over.
  LoadingFirst* first = First();
  ASSERT_NE(first, nullptr);
  // This has to happen before the first frame runs, or start-up would begin without waiting for
  // the movie.
  first->SetEnabled(false);
  engine::SceneObject* logo = world.CreateObject("logo");
  logo->SetActive(false);
  auto* movie = world.CreateObject("movie")->AddComponent<PlayMovie>();
  // The fields are set after AddComponent, so they are in place only once frames run.
  movie->movieName = "intro.mp4";
  movie->_logo = logo;
  movie->_begin = first;
  EXPECT_EQ(RunToEnd(), 4);
  const auto& movies = world.System<engine::DeviceDisplay>().Movies();
  // Stops the test before movies[0] is read from an empty list.
  ASSERT_EQ(movies.size(), 1u);
  EXPECT_EQ(movies[0].path, "intro.mp4");
  EXPECT_EQ(movies[0].controls, engine::FullScreenMovieControlMode::Hidden);
  EXPECT_TRUE(logo->ActiveSelf());
  EXPECT_FALSE(movie->IsEnabled());
}

TEST_F(StartupTest, ConfigsInstallsTheSpriteNameIndex) {
  WriteIndex();
  WriteScript("main", "");
  Start();
  auto index = std::make_shared<TPAtlasManager>();
  // The two lists are matched by position: "coin" at 0 belongs to "Items" at 0, and the lookup
  // gives the atlas name in lower case, "items".
  index->spriteNames = {"coin"};
  index->atlasNames = {"Items"};
  auto* configs = session_->World().CreateObject("configs")->AddComponent<Configs>();
  configs->atalsManager2018 = index;
  // The index is assigned after the component is added, and this frame lets Configs install it for
  // the static lookup.
  session_->Step();
  EXPECT_EQ(TPAtlasManager::GetAtlasName("coin"), "items");
}

}  // namespace
}  // namespace startup_test
