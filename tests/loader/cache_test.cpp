// The bundle cache, reference counts and delayed unloading, with real bundles opened by the engine.
#include "engine/content/bundle.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "loader/c_request.h"
#include "loader/reference_count.h"
#include "foundation/scripting/string_hash.h"
#include "loader_fixture.h"

namespace loader_test {
namespace {

using namespace Vantor::Loader;
using Vantor::Utils::StringToHash;

class CacheTest : public LoaderTest {
 protected:
  // A loaded entry for `name` (a real bundle), with the given dependency names.
  CacheData* Loaded(const std::string& name, std::vector<std::string> deps = {}) {
    engine::Bundle* bundle = engine::Bundle::OpenFile(WriteBundle(Root() / "bundles", name, name));
    CRequest* req = CRequest::Get();
    req->SetRelativeUrl(name);
    for (const auto& d : deps) req->dependencies.push_back(StringToHash(d));
    CacheManager::AddSourceCacheDataFromWWW(bundle, *req);
    CacheData* c = CacheManager::TryGetCache(req->keyHashCode());
    CRequest::Release(req);
    return c;
  }
  static std::int32_t H(const std::string& name) { return StringToHash(name); }
};

TEST_F(CacheTest, GetCacheSeesOnlyUsableEntries) {
  CacheData* loading;
  EXPECT_FALSE(CacheManager::CreateOrGetCache(std::string("loading.u3d"), loading));
  CRequest* failed = CRequest::Get();
  failed->SetRelativeUrl("failed.u3d");
  CacheManager::AddErrorSourceCacheDataFromReq(*failed);
  CacheData* good = Loaded("good.u3d");
  CacheData* unloaded = Loaded("unloaded.u3d");
  CacheManager::UnloadCacheFalse(std::string("unloaded.u3d"));

  EXPECT_EQ(CacheManager::GetCache(H("good.u3d")), good);
  for (const char* name : {"loading.u3d", "failed.u3d", "unloaded.u3d", "none.u3d"}) {
    EXPECT_EQ(CacheManager::GetCache(std::string(name)), nullptr) << name;
  }
  EXPECT_NE(CacheManager::TryGetCache(H("failed.u3d")), nullptr);
  EXPECT_EQ(CacheManager::TryGetCache(H("unloaded.u3d")), unloaded);
  EXPECT_TRUE(unloaded->isUnloaded);
  CRequest::Release(failed);
}

TEST_F(CacheTest, ALoadWithoutABundleIsRecordedAsAFailureAndRetried) {
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl("x.u3d");
  CacheManager::AddSourceCacheDataFromWWW(nullptr, *req);
  CacheData* c = CacheManager::TryGetCache(req->keyHashCode());
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isError);
  EXPECT_TRUE(c->isDone);
  EXPECT_FALSE(CacheManager::Contains(std::string("x.u3d")));
  // A later successful load makes the same entry usable.
  engine::Bundle* bundle = engine::Bundle::OpenFile(WriteBundle(Root() / "bundles", "x.u3d", "x"));
  CacheManager::AddSourceCacheDataFromWWW(bundle, *req);
  EXPECT_EQ(CacheManager::GetCache(req->keyHashCode()), c);
  EXPECT_FALSE(c->isError);
  CRequest::Release(req);
}

TEST_F(CacheTest, CountsAndDelayedUnloadAcrossDependencies) {
  CacheData* dep = Loaded("dep.u3d");
  CacheData* top = Loaded("top.u3d", {"dep.u3d"});
  dep->count = 1;  // the loader counted it for top
  ABDelayUnloadManager::delaySecondTime = 2;
  engine::Ref<engine::Bundle> depBundle = dep->assetBundle;

  EXPECT_EQ(CountMananger::Add(std::string("never.u3d")), -1);
  EXPECT_EQ(CacheManager::TryGetCache(H("never.u3d")), nullptr);  // nothing created
  EXPECT_EQ(CountMananger::Add(H("top.u3d")), 1);
  EXPECT_EQ(CountMananger::Subtract(H("top.u3d")), 0);
  EXPECT_EQ(CountMananger::Subtract(H("top.u3d")), -1);
  EXPECT_EQ(dep->count, 0);  // lowered once with top
  EXPECT_TRUE(ABDelayUnloadManager::IsScheduled(H("top.u3d")));
  EXPECT_TRUE(ABDelayUnloadManager::IsScheduled(H("dep.u3d")));

  Frame(1.0);
  ABDelayUnloadManager::Update();
  EXPECT_NE(CacheManager::TryGetCache(H("top.u3d")), nullptr);  // not yet due
  Frame(1.5);
  ABDelayUnloadManager::Update();
  EXPECT_EQ(CacheManager::TryGetCache(H("top.u3d")), nullptr);
  EXPECT_EQ(CacheManager::TryGetCache(H("dep.u3d")), nullptr);
  EXPECT_TRUE(depBundle == nullptr);  // unloaded with its objects
  EXPECT_TRUE(ABDelayUnloadManager::removeDic().empty());
  (void)top;
}

TEST_F(CacheTest, WantingAScheduledBundleAgainCancelsTheUnloadAndRestoresCounts) {
  CacheData* leaf = Loaded("leaf.u3d");
  CacheData* dep = Loaded("dep.u3d", {"leaf.u3d"});
  CacheData* top = Loaded("top.u3d", {"dep.u3d"});
  leaf->count = 1;
  dep->count = 1;
  top->count = 1;
  ABDelayUnloadManager::delaySecondTime = 5;
  EXPECT_EQ(CountMananger::Subtract(H("top.u3d")), 0);
  EXPECT_EQ(leaf->count, 0);
  EXPECT_EQ(dep->count, 0);

  // Add on the scheduled bundle: its schedule goes and every dependency gets its count back.
  EXPECT_EQ(CountMananger::Add(H("top.u3d")), 1);
  EXPECT_EQ(dep->count, 1);
  EXPECT_EQ(leaf->count, 1);
  EXPECT_TRUE(ABDelayUnloadManager::removeDic().empty());
  Frame(10);
  ABDelayUnloadManager::Update();
  EXPECT_NE(CacheManager::GetCache(H("leaf.u3d")), nullptr);

  // The same through CheckRemove (a request for it): counts balance again on the next fall.
  EXPECT_EQ(CountMananger::Subtract(H("top.u3d")), 0);
  EXPECT_TRUE(ABDelayUnloadManager::CheckRemove(H("top.u3d")));
  EXPECT_EQ(dep->count, 1);
  EXPECT_EQ(leaf->count, 1);
  EXPECT_FALSE(ABDelayUnloadManager::CheckRemove(H("top.u3d")));
}

TEST_F(CacheTest, CyclicDependenciesEndEveryCountWalk) {
  CacheData* a = Loaded("a.u3d", {"b.u3d"});
  CacheData* b = Loaded("b.u3d", {"a.u3d"});
  a->count = 1;
  b->count = 1;
  ABDelayUnloadManager::delaySecondTime = 5;
  EXPECT_EQ(CountMananger::Subtract(H("a.u3d")), 0);
  EXPECT_EQ(b->count, 0);
  EXPECT_EQ(CountMananger::Add(H("a.u3d")), 2);  // b restored, and b's walk gave a its count back
  EXPECT_EQ(b->count, 1);
  EXPECT_TRUE(ABDelayUnloadManager::removeDic().empty());
}

TEST_F(CacheTest, ClearAllDisposesEveryEntryAndTheirPlacesServeTheNextCache) {
  CacheData* first = Loaded("a.u3d");
  first->SetAsset("a.u3d+a", engine::Variant(std::string("text")));
  Loaded("b.u3d");
  const int made = CacheData::pool().countAll();
  for (int round = 0; round < 3; ++round) {
    CacheManager::ClearAll();
    EXPECT_EQ(CacheManager::TryGetCache(H("a.u3d")), nullptr);
    EXPECT_TRUE(engine::Bundle::AllOpen().empty()) << "ClearAll unloads every bundle";
    CacheData* again = Loaded("a.u3d");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->assets.empty()) << "a reused entry starts empty";
    EXPECT_FALSE(again->FindAsset("a.u3d+a"));
    Loaded("b.u3d");
  }
  EXPECT_EQ(CacheData::pool().countAll(), made) << "each ClearAll made new entries instead of reusing";
}

TEST_F(CacheTest, UnloadNeedsACountOfZero) {
  CacheData* c = Loaded("c.u3d");
  c->count = 1;
  EXPECT_FALSE(CacheManager::Unload(std::string("c.u3d")));
  c->count = 0;
  EXPECT_TRUE(CacheManager::Unload(std::string("c.u3d")));
  EXPECT_FALSE(CacheManager::Unload(std::string("c.u3d")));
}

// What scripts reach of the cache, the counts and the delayed unload, called as scripts call it: by
// name and by hash.
TEST_F(CacheTest, ScriptsReachTheCacheCountsAndDelayedUnload) {
  CacheData* dep = Loaded("dep.u3d");
  Loaded("top.u3d", {"dep.u3d"});
  Loaded("other.u3d");
  dep->count = 1;  // the loader counted it for top
  TestScript script;
  const std::string hashes = "TOP, DEP = " + std::to_string(H("top.u3d")) + ", " + std::to_string(H("dep.u3d")) + "\n";
  script.Run(hashes + R"lua(
    local L = Vantor.Loader
    local CM, CC, AD = L.CacheManager, L.CountMananger, L.ABDelayUnloadManager
    assert(CM.Contains("top.u3d") and CM.Contains(TOP) and not CM.Contains("none.u3d"))
    assert(CC.Add("top.u3d") == 1 and CC.Add(TOP) == 2 and CC.Add("none.u3d") == -1)
    assert(CC.Subtract(TOP) == 1 and CC.Subtract("top.u3d") == 0 and CC.Subtract(TOP) == -1)
    AD.delaySecondTime = 3
    assert(AD.delaySecondTime == 3)
    CM.ClearDelay("other.u3d")
  )lua");
  EXPECT_EQ(ABDelayUnloadManager::delaySecondTime, 3.0f);
  EXPECT_EQ(dep->count, 0);  // lowered with top
  for (const char* name : {"top.u3d", "dep.u3d", "other.u3d"}) {
    EXPECT_TRUE(ABDelayUnloadManager::IsScheduled(H(name))) << name;
  }

  script.Run(hashes + R"lua(
    local CM = Vantor.Loader.CacheManager
    assert(CM.UnloadDependenciesCacheFalse("top.u3d") and not CM.Contains(TOP) and not CM.Contains(DEP))
    assert(not CM.UnloadDependenciesCacheFalse(12345))
    assert(CM.UnloadCacheFalse("other.u3d") and not CM.Contains("other.u3d") and not CM.UnloadCacheFalse("none.u3d"))
    assert(CM.Unload("top.u3d") and CM.Unload(DEP) and not CM.Unload(DEP))
  )lua");
  EXPECT_EQ(CacheManager::TryGetCache(H("top.u3d")), nullptr);
  EXPECT_EQ(CacheManager::TryGetCache(H("dep.u3d")), nullptr);
  ASSERT_NE(CacheManager::TryGetCache(H("other.u3d")), nullptr);  // unloaded, its entry kept
  script.Run("Vantor.Loader.CacheManager.ClearAll()");
  EXPECT_EQ(CacheManager::TryGetCache(H("other.u3d")), nullptr);
  EXPECT_TRUE(engine::Bundle::AllOpen().empty());
}

TEST_F(CacheTest, ReferenceCountLowersOnlyTheCountItRaised) {
  CacheData* c = Loaded(Vantor::Utils::CUtils::GetRightFileName("Hero") + ".u3d");
  c->count = 1;  // someone else's hold
  {
    engine::SceneObject* ok = world_->CreateObject("Hero(Clone)");
    auto* rc = ok->AddComponent<ReferenceCount>();
    EXPECT_EQ(rc->assetHashCode, c->assetHashCode);
    EXPECT_EQ(c->count, 2);
    world_->DestroyImmediate(ok);
    EXPECT_EQ(c->count, 1);
  }
  {
    // The registered class, as a template or a script adds it by name.
    engine::SceneObject* byName = world_->CreateObject("Hero");
    ASSERT_NE(engine::AddComponentByName(*byName, "Vantor.Loader.ReferenceCount"), nullptr);
    EXPECT_EQ(c->count, 2);
    world_->DestroyImmediate(byName);
    EXPECT_EQ(c->count, 1);
  }
  {
    engine::SceneObject* stray = world_->CreateObject("Unknown");
    stray->AddComponent<ReferenceCount>();  // no such bundle: its raise fails
    world_->DestroyImmediate(stray);
    EXPECT_EQ(c->count, 1);  // the other holder's count is untouched
  }
}

}  // namespace
}  // namespace loader_test
