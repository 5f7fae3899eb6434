// DynamicZelRenderer and the main city's manager against atlases packed by vantor-pack and loaded by
// the real loader (bundle md5(name).u3d in the unpacked app content). The test runs the frames, so
// it decides what happens before a load completes: leaving, re-adding, destroying.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "bundle_packer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "foundation/files/cutils.h"
#include "foundation/reset_for_tests.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/reset_for_tests.h"
#include "loader/resources_loader.h"
#include "foundation/scripting/string_hash.h"
#include "test_support/log_capture.h"
#include "test_support/temp_folder.h"
#include "test_support/temp_world.h"
#include "view/render/dynamic_zel_renderer.h"
#include "view/render/mc_zel_renderer_manager.h"
#include "zel_atlas_fixture.h"
#include "zel_test_support.h"

namespace zel_test {
namespace {

namespace fs = std::filesystem;
using Vantor::Loader::CacheManager;
using Vantor::Loader::ResourcesLoader;
using Vantor::Utils::CUtils;
using Vantor::View::DynamicZelRenderer;
using Vantor::View::MCZelRendererManager;

// Follows an atlas from a packed bundle to a drawn sprite and back to its release, mostly by
// watching the loader's count for that bundle. Adding a sprite by atlas name creates or reuses a
// child renderer of the city object and starts a load if the renderer is new; the sprite begins to
// play when the atlas arrives. Removing the last sprite drops the renderer and its count, or marks
// the renderer if the load is still running. Loads advance while RunUntil steps the world, so a
// test can act between the request and its completion.
class ZelDynamicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vantor::View::RegisterViewExports();
    ResourcesLoader::Initialize();
    // A bundle at count 0 waits for its unload long enough for the test to see it scheduled.
    Vantor::Loader::ABDelayUnloadManager::delaySecondTime = 1000;
    city_ = world_->CreateObject("city");
    dynamic_ = city_->AddComponent<DynamicZelRenderer>();
  }
  void TearDown() override {
    // Lets pending loads finish while the world and its objects still exist, then ends the world.
    // The limit of 2000 frames keeps a stuck load from hanging the test run.
    RunUntil([] { return ResourcesLoader::IsIdle(); }, 2000);
    world_.End();
  }

  // Packs atlas `name` as the client names its bundle: md5(name).u3d.
  void PackAtlas(const std::string& name) {
    const fs::path source = sources_ / name;
    WriteSoldierAtlas(source, name);
    // The bundle is named after the atlas, so "soldier" becomes soldier.u3d before hashNames turns
    // the name into its hash.
    vantor_test::WriteFile(source / "bundle.json", "{\"name\": \"" + name + ".u3d\"}");
    vantor_pack::PackBundle(source, CUtils::realUncompressStreamingAssetsPath(), {.hashNames = true});
  }

  // Sets the action without calling Play, because no atlas is there yet to look it up in. The
  // renderer starts the sprite once the load is done.
  std::shared_ptr<ZelAnimationSprite> Walker() {
    auto s = std::make_shared<ZelAnimationSprite>(engine::Color::white);
    s->actions = Path({"walk"});
    return s;
  }

  // Steps frames until pred holds and returns false if it never does. pred is tested before the
  // first frame, so a condition already true costs no frame. The sleep gives work outside the
  // frame loop real time: 20000 frames at 200 microseconds are at least 4 seconds of waiting.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      world_.Frame();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return pred();
  }

  int Count(int hash) {
    auto* cache = CacheManager::TryGetCache(hash);
    // -100 stands for "no cache entry", so that a bundle the cache does not know cannot pass for
    // one whose count fell to 0.
    return cache ? cache->count : -100;
  }
  int RenderersNamed(const std::string& name) {
    int n = 0;
    for (std::size_t i = 0; i < city_->GetTransform()->ChildCount(); ++i) {
      engine::SceneObject* o = city_->GetTransform()->GetChild(i)->GetSceneObject();
      // Dead children are left out, since a destroyed object may still hang under its parent.
      n += o->IsAlive() && o->GetName() == name ? 1 : 0;
    }
    return n;
  }

  // Declared before world_ and therefore destroyed after it, so the log is still captured while
  // the world is torn down.
  vantor_test::LogCapture log_;
  vantor_test::TempWorld world_{{.prefix = "vantor-zel-",
                                 .resets = {&Vantor::Foundation::ResetForTests, &Vantor::Loader::ResetForTests}}};
  vantor_test::TempFolder sources_;
  engine::SceneObject* city_ = nullptr;
  DynamicZelRenderer* dynamic_ = nullptr;
};

TEST_F(ZelDynamicTest, SpritesOfOneAtlasShareOneRendererAndOneCount) {
  PackAtlas("soldier");
  auto a = Walker();
  auto b = Walker();
  dynamic_->AddAnimationSprite("soldier", a);
  dynamic_->AddAnimationSprite("soldier", b);
  EXPECT_EQ(RenderersNamed("DynamicZelRenderer_soldier"), 1);
  // A reference of the test's own, because the map entry disappears with the last sprite and the
  // test must still see the renderer die.
  engine::Ref<ZelRenderer> renderer = dynamic_->map.at("soldier");
  EXPECT_FALSE(renderer->isInit);
  EXPECT_FALSE(a->isPlaying);  // no atlas yet: nothing resolves, nothing is drawn

  ASSERT_TRUE(RunUntil([&] { return renderer->isInit; }));
  const int hash = renderer->atlasKeyCode;
  // Two sprites but a count of 1: the renderer holds the bundle, not the sprites.
  EXPECT_EQ(Count(hash), 1);
  EXPECT_EQ(a->atlas, renderer->atlas[0]);
  EXPECT_TRUE(a->isPlaying);  // refreshed on arrival
  world_.Frame();
  EXPECT_EQ(renderer->Vertices().size(), 8u);

  dynamic_->RemoveAnimationSprite(a);
  EXPECT_TRUE(renderer);
  EXPECT_EQ(Count(hash), 1);
  dynamic_->RemoveAnimationSprite(a);  // no longer in it: nothing
  EXPECT_EQ(Count(hash), 1);
  // The last sprite empties the map and lowers the count at once; the renderer object itself is
  // gone after the following frame.
  dynamic_->RemoveAnimationSprite(b);
  EXPECT_TRUE(dynamic_->map.empty());
  EXPECT_EQ(Count(hash), 0);
  world_.Frame();
  EXPECT_FALSE(renderer);
  // The long delay from SetUp keeps the bundle waiting here instead of being unloaded already.
  EXPECT_TRUE(Vantor::Loader::ABDelayUnloadManager::IsScheduled(hash));
}

TEST_F(ZelDynamicTest, LeavingDuringTheLoadAndComingBackUseTwoRenderersAndStayBalanced) {
  PackAtlas("soldier");
  auto first = Walker();
  dynamic_->AddAnimationSprite("soldier", first);
  engine::Ref<ZelRenderer> leaving = dynamic_->map.at("soldier");
  dynamic_->RemoveAnimationSprite(first);  // still loading: marked, out of the map at once
  EXPECT_TRUE(leaving->isMarkDestory);
  EXPECT_TRUE(dynamic_->map.empty());

  auto second = Walker();
  dynamic_->AddAnimationSprite("soldier", second);
  engine::Ref<ZelRenderer> staying = dynamic_->map.at("soldier");
  // A marked renderer is not taken back into use: the new sprite gets a second one with the same
  // name and its own load.
  EXPECT_NE(staying, leaving);
  EXPECT_EQ(RenderersNamed("DynamicZelRenderer_soldier"), 2);

  // Both ends are awaited: the marked renderer destroys itself when its load arrives, and the
  // other one is initialised.
  ASSERT_TRUE(RunUntil([&] { return !leaving && staying->isInit; }));
  const int hash = staying->atlasKeyCode;
  EXPECT_EQ(Count(hash), 1);  // raised by both loads, lowered by the first release
  EXPECT_EQ(RenderersNamed("DynamicZelRenderer_soldier"), 1);
  EXPECT_TRUE(second->isPlaying);
  dynamic_->RemoveAnimationSprite(second);
  // In sum the two loads add 2, the marked renderer gives back 1 and this removal the other, which
  // leaves 0.
  EXPECT_EQ(Count(hash), 0);
}

TEST_F(ZelDynamicTest, ALoadEndingAfterItsRendererDiedLeavesNothingCounted) {
  PackAtlas("soldier");
  auto s = Walker();
  dynamic_->AddAnimationSprite("soldier", s);
  ZelRenderer* renderer = dynamic_->map.at("soldier").Get();
  // Kills the renderer directly, bypassing RemoveAnimationSprite, so the map keeps an entry whose
  // renderer is dead.
  world_->DestroyImmediate(renderer->GetSceneObject());
  // The name in the message is that of the city object, the renderer's parent.
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "Disposing ZelRenderer Children count is 1 name is city"), 1);

  ASSERT_TRUE(RunUntil([] { return ResourcesLoader::IsIdle(); }));
  // The renderer that would know the key is gone, so it is worked out from the bundle's file name.
  const int hash = Vantor::Utils::StringToHash(CUtils::AssetBundleNameIn(CUtils::GetRightFileName("soldier.u3d")));
  // 0 and not -100: the load did enter the cache, and its count was given back.
  EXPECT_EQ(Count(hash), 0);
  EXPECT_TRUE(Vantor::Loader::ABDelayUnloadManager::IsScheduled(hash));

  // The map's dead entry is replaced by a new renderer and a new load.
  dynamic_->AddAnimationSprite("soldier", s);
  ASSERT_TRUE(RunUntil([&] { return dynamic_->map.at("soldier")->isInit; }));
  EXPECT_EQ(Count(hash), 1);
}

TEST_F(ZelDynamicTest, AFailedLoadIsLoggedOnceAndTheRendererGoesWithItsLastSprite) {
  auto s = Walker();
  // No atlas of this name was packed, so the load has to fail.
  dynamic_->AddAnimationSprite("ghost", s);
  engine::Ref<ZelRenderer> renderer = dynamic_->map.at("ghost");
  ASSERT_TRUE(RunUntil([] { return ResourcesLoader::IsIdle(); }));
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "ZelRenderer: atlas 'ghost' failed to load"), 1);
  EXPECT_FALSE(renderer->isInit);
  world_.Frame();
  EXPECT_TRUE(renderer->Vertices().empty());  // never drawn
  // Removal works the same for a renderer that never got its atlas.
  dynamic_->RemoveAnimationSprite(s);
  world_.Frame();
  EXPECT_FALSE(renderer);

  // Leaving before the failure: destroyed when it arrives.
  auto t = Walker();
  dynamic_->AddAnimationSprite("ghost", t);
  engine::Ref<ZelRenderer> marked = dynamic_->map.at("ghost");
  dynamic_->RemoveAnimationSprite(t);
  ASSERT_TRUE(RunUntil([&] { return !marked; }));
}

TEST_F(ZelDynamicTest, TheCityManagerTakesItsRootsCameraAndIsAWeakSlot) {
  auto* camera = city_->AddComponent<engine::Camera>();
  engine::SceneObject* holder = world_->CreateObject("zel");
  holder->GetTransform()->SetParent(city_->GetTransform());
  // An active holder would start the manager as soon as it is added, before dynamicZelRenderer is
  // set.
  holder->SetActive(false);  // fields first, as content sets them
  auto* manager = holder->AddComponent<MCZelRendererManager>();
  manager->dynamicZelRenderer = dynamic_;
  holder->SetActive(true);
  EXPECT_EQ(MCZelRendererManager::Instance(), manager);
  EXPECT_EQ(manager->zelCamera.Get(), camera);
  // The manager passes the camera it found on to the dynamic renderer.
  EXPECT_EQ(dynamic_->renderCamera.Get(), camera);

  world_->DestroyImmediate(holder);
  EXPECT_EQ(MCZelRendererManager::Instance(), nullptr);
  // The slot was emptied with the first manager, so a later one can take it, even without a
  // dynamic renderer.
  auto* next = world_->CreateObject("next")->AddComponent<MCZelRendererManager>();
  EXPECT_EQ(MCZelRendererManager::Instance(), next);
}

}  // namespace
}  // namespace zel_test
