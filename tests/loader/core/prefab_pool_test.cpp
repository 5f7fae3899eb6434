// The object-template pool: taking and returning instances, removal marks, memory pressure and the
// per-frame pacing of removals, loaded-asset templates and AutoStoreCache.
#include "core_fixture.h"
#include "engine/content/object_template.h"
#include "engine/core/scene_object.h"
#include "loader/prefab_pool.h"
#include "test_support/script_runner.h"

namespace loader_core_test {
namespace {

using Vantor::Pool::AutoStoreCache;
using Vantor::Pool::PrefabPool;

// Drives the static PrefabPool through takes, returns, marks and removals, using a simulated world
// whose clock and reserved memory the tests set by hand. A template is added under a key,
// instances are taken and returned, and the last return may mark the key. A collection then queues
// marked keys, and later frames work through that queue. Pool state is static and shared between
// tests, so setup fixes the interval and thresholds, and teardown empties the pool before the
// world goes. The starting 50 MB lies under the lowest threshold, so no test meets memory pressure
// unless it asks for it.
class PoolTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    PrefabPool::gcDeltaTimeConfig = 10;
    PrefabPool::threshold1 = 75;
    PrefabPool::threshold2 = 100;
    PrefabPool::threshold3 = 125;
    SetReservedMb(50);
  }
  void TearDown() override {
    PrefabPool::ClearAllCache();
    PrefabPool::Clear();
    CoreTest::TearDown();
  }

  // The asset store takes ownership of the template; callers get a plain pointer, which the pool
  // can destroy later through Clear.
  static engine::ObjectTemplate* Template(const std::string& name) {
    engine::ResolvedNode root;
    root.name = name;
    root.rotation = engine::Quaternion::identity;
    root.scale = engine::Vector3(1, 1, 1);
    return engine::AssetStore::Instance().Adopt(std::make_unique<engine::ObjectTemplate>(name, root));
  }

  // Takes megabytes of 1048576 bytes, the unit the thresholds are compared in, so 80 falls between
  // threshold1 (75) and threshold2 (100).
  void SetReservedMb(double mb) {
    world_->Facts().memory.totalReservedBytes = static_cast<std::uint64_t>(mb * 1048576.0);
  }
  // Frames of `seconds` each (unscaled time advances by that much).
  void Frames(int n, double seconds) {
    for (int i = 0; i < n; ++i) world_->RunFrame(seconds);
  }
  static std::int32_t H(const std::string& key) { return StringToHash(key); }
};

TEST_F(PoolTest, InstancesComeFromTheFreeQueueFirstAndReturnOnce) {
  ASSERT_TRUE(PrefabPool::Add("tree", Template("tree"), 3));
  EXPECT_FALSE(PrefabPool::Add("tree", Template("other"), 3));  // a live template stays
  engine::SceneObject* first = PrefabPool::GetCache("tree");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "tree(Clone)");
  EXPECT_EQ(PrefabPool::CacheHashOf(first), H("tree"));
  EXPECT_TRUE(PrefabPool::StoreCache(first));
  EXPECT_FALSE(PrefabPool::StoreCache(first));  // no longer in use
  // The returned instance comes back rather than a new clone, and this second take is why the
  // in-use count is 1 again.
  EXPECT_EQ(PrefabPool::GetCache("tree"), first);
  EXPECT_EQ(PrefabPool::InUseCount(H("tree")), 1);

  LogCapture log;
  EXPECT_EQ(PrefabPool::GetCache("unknown"), nullptr);
  EXPECT_TRUE(log.Contains("prefabFreeQueue is null key = " + std::to_string(H("unknown"))));
  // An object the pool never handed out is refused.
  EXPECT_FALSE(PrefabPool::StoreCache(world_->CreateObject("stranger")));
}

TEST_F(PoolTest, TheKeyTravelsOnTheInstancesReferenceHolder) {
  ASSERT_TRUE(PrefabPool::Add("tree", Template("tree"), 3));
  engine::SceneObject* tree = PrefabPool::GetCache("tree");
  ASSERT_NE(tree, nullptr);
  auto* refer = tree->GetComponent<Vantor::ReferGameObjects>();
  ASSERT_NE(refer, nullptr) << "added when the template has none";
  EXPECT_EQ(refer->cacheHash, H("tree"));
  EXPECT_EQ(tree->GetComponents<Vantor::ReferGameObjects>().size(), 1u);
  // This overload starts from the holder component instead of the object, and refuses a second
  // return in the same way.
  EXPECT_TRUE(PrefabPool::StoreCache(refer));
  EXPECT_FALSE(PrefabPool::StoreCache(refer)) << "no longer in use";
  EXPECT_EQ(PrefabPool::GetCache("tree"), tree) << "the same instance, its holder kept";
  EXPECT_EQ(tree->GetComponents<Vantor::ReferGameObjects>().size(), 1u);

  // A holder that claims the key without being one of its instances is refused.
  auto* stranger = world_->CreateObject("stranger")->AddComponent<Vantor::ReferGameObjects>();
  // A matching hash is not enough: the pool also checks that the object is among the key's in-use
  // instances.
  stranger->cacheHash = H("tree");
  EXPECT_FALSE(PrefabPool::StoreCache(stranger));
  EXPECT_FALSE(PrefabPool::StoreCache(static_cast<Vantor::ReferGameObjects*>(nullptr)));
  EXPECT_EQ(PrefabPool::InUseCount(H("tree")), 1);
}

TEST_F(PoolTest, ScriptsReachTemplatesByKeyTextOrKeyHash) {
  ASSERT_TRUE(PrefabPool::Add("tree", Template("tree"), 3));
  vantor_test::ScriptRunner lua;
  ASSERT_NO_FATAL_FAILURE(lua.Start());
  // Hashes are signed 32-bit values, widened here so that scripts receive them as integers. BUSH
  // has no template yet; the script adds one under the hash alone.
  lua.Server().SetGlobal("TREE", engine::Variant(static_cast<std::int64_t>(H("tree"))));
  lua.Server().SetGlobal("BUSH", engine::Variant(static_cast<std::int64_t>(H("bush"))));
  lua.Run(R"lua(
      local P = Vantor.Pool.PrefabPool
      assert(P.ContainsKey(TREE) and P.ContainsKey("tree") and not P.ContainsKey(BUSH))
      local template = P.Get(TREE)
      assert(template ~= nil and template == P.Get("tree") and P.Get(BUSH) == nil)
      local tree = P.GetCache(TREE)
      assert(tree ~= nil and tree.name == "tree(Clone)" and P.StoreCache(tree))
      assert(P.GetCache("tree") == tree)
      assert(P.Add(BUSH, template, 2) and not P.Add(BUSH, template, 2, true))
      assert(P.ContainsKey("bush") and P.GetCache(BUSH).name == "tree(Clone)")
      assert(P.GetCache(BUSH + 1) == nil)
      local refer = Vantor.Utils.LuaHelper.GetComponent(P.GetCache("tree"), "Vantor.ReferGameObjects")
      assert(refer.cacheHash == TREE and P.StoreCache(refer) and not P.StoreCache(refer))
    )lua",
          "=pool");
  lua.Stop();
  // The script took one bush and never returned it. Its lookup of BUSH + 1 yielded nil and counted
  // nothing.
  EXPECT_EQ(PrefabPool::InUseCount(H("bush")), 1);
}

TEST_F(PoolTest, TheLastReturnMarksTheKeyAndATakeCancelsIt) {
  PrefabPool::Add("rock", Template("rock"), 3);
  engine::SceneObject* rock = PrefabPool::GetCache("rock");
  PrefabPool::StoreCache(rock);
  EXPECT_TRUE(PrefabPool::IsMarked(H("rock")));
  PrefabPool::GCCollect(0);  // queued, without the time test
  // Queuing removes nothing yet; the key leaves only when a later frame reaches its entry.
  EXPECT_EQ(PrefabPool::QueuedForRemoval(), 1);
  PrefabPool::GetCache("rock");  // within 0.5 s: the mark goes
  EXPECT_FALSE(PrefabPool::IsMarked(H("rock")));
  Frames(1, 0.1);
  // The frame consumed the queued entry even though the key was kept, because marks are looked at
  // again at removal time.
  EXPECT_EQ(PrefabPool::QueuedForRemoval(), 0);
  EXPECT_TRUE(PrefabPool::ContainsKey("rock"));  // the removal found no mark
}

TEST_F(PoolTest, TypeEightIsKeptUntilMarkedOrCleared) {
  PrefabPool::Add("hero", Template("hero"), 200);  // stored as 8
  engine::SceneObject* hero = PrefabPool::GetCache("hero");
  PrefabPool::StoreCache(hero);
  // Type 8 is exempt from the mark that the last return sets on lower types, so an idle hero stays
  // pooled.
  EXPECT_FALSE(PrefabPool::IsMarked(H("hero")));
  hero = PrefabPool::GetCache("hero");
  engine::Ref<engine::SceneObject> heroRef(hero);
  // An explicit mark works for type 8 and even while an instance is out; the result is 1 for a
  // known key and 0 for an unknown one.
  EXPECT_EQ(PrefabPool::MarkRemove("hero"), 1);
  EXPECT_TRUE(PrefabPool::IsMarked(H("hero")));
  PrefabPool::GCCollect(0);
  Frames(1, 0.1);
  EXPECT_TRUE(PrefabPool::ContainsKey("hero"));  // an instance is in use: left alone
  // Unlike a queued removal, this drops the key although an instance is still in use, and takes
  // that instance with it.
  EXPECT_TRUE(PrefabPool::ClearCacheImmediate("hero"));
  EXPECT_FALSE(PrefabPool::ContainsKey("hero"));
  Frames(1, 0.1);
  EXPECT_FALSE(heroRef) << "its instance is destroyed";
  EXPECT_EQ(PrefabPool::MarkRemove("unknown"), 0);
}

// The reserved size picks a level, and each level has a segment. Marked types above the segment go
// at once, while the others wait until 0.5 s after their return. At 80 MB the segment is 1, so
// type 3 goes after 0.25 s but type 1 stays.
TEST_F(PoolTest, MemoryPressureDecidesWhichMarkedKeysGo) {
  struct Case {
    double reservedMb;
    std::uint8_t type;
    double secondsAfterReturn;  // when the 10-second check runs (the mark's time is 0.5 s after)
    bool removed;
  };
  const Case cases[] = {
      {70, 3, 1.0, false},    // below threshold 1: no collection
      {80, 1, 1.0, true},     // level 1 (segment 1): the mark's time has come
      {80, 1, 0.25, false},   // ... not yet
      {80, 3, 0.25, true},    // a type above the segment goes at once
      {130, 7, 0.25, true},   // level 3 (segment 6): likewise for type 7
      {130, 6, 0.25, false},  // type 6 is not above segment 6: it waits for its time
      {105, 2, 0.25, false},  // level 2 (segment 3): type 2 waits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reservedMb << " MB, type " << int(c.type) << ", " << c.secondsAfterReturn << " s");
    PrefabPool::ClearAllCache();
    PrefabPool::Clear();
    PrefabPool::instance();
    // Twenty seconds exceeds the 10-second interval, so the check fires here on an empty pool and
    // the next one is a full interval away.
    Frames(1, 20);  // start a fresh 10-second interval
    SetReservedMb(c.reservedMb);
    PrefabPool::Add("k", Template("k"), c.type);
    engine::SceneObject* instance = PrefabPool::GetCache("k");
    // The two frames add up to exactly one interval: for 0.25 the first lasts 9.75 s, and the
    // check then falls 0.25 s after the return.
    Frames(1, 10 - c.secondsAfterReturn);  // not yet 10 s: no check
    PrefabPool::StoreCache(instance);
    ASSERT_TRUE(PrefabPool::ContainsKey("k"));
    Frames(1, c.secondsAfterReturn);  // the check runs now
    // Collection and removal must both happen within that single frame, as no further frame runs
    // before the key is looked up.
    EXPECT_EQ(!PrefabPool::ContainsKey("k"), c.removed);
  }
}

TEST_F(PoolTest, RemovalsArePacedByTheFrameTime) {
  for (int i = 0; i < 10; ++i) {
    const std::string key = "key" + std::to_string(i);
    PrefabPool::Add(key, Template(key), 1);
    // Taking and returning the only instance is what marks each key; a key that was merely added
    // would have no mark to collect.
    PrefabPool::StoreCache(PrefabPool::GetCache(key));
  }
  // These frames come before the collection so that the pacing has short frame times to go by when
  // removals begin.
  Frames(3, 1.0 / 60);  // a fast game: up to four removals per frame
  PrefabPool::GCCollect(0);
  ASSERT_EQ(PrefabPool::QueuedForRemoval(), 10);
  Frames(1, 1.0 / 60);
  EXPECT_EQ(PrefabPool::QueuedForRemoval(), 6);
  EXPECT_EQ(PrefabPool::removeCount, 4);
  // Ten keys at four per frame leave 6, then 2, then 0, so the third frame removes only the
  // remaining two.
  Frames(2, 1.0 / 60);
  EXPECT_EQ(PrefabPool::QueuedForRemoval(), 0);
}

TEST_F(PoolTest, LoadedAssetTemplatesAreOnlyForgotten) {
  engine::ObjectTemplate* asset = Template("asset");
  engine::ObjectTemplate* made = Template("made");
  // The last argument says the template is a loaded asset, which the pool does not own and so must
  // not destroy.
  PrefabPool::Add("asset", asset, 0, true);
  PrefabPool::Add("made", made, 0);
  engine::Ref<engine::ObjectTemplate> assetRef(asset), madeRef(made);
  PrefabPool::Clear();
  EXPECT_TRUE(assetRef);
  EXPECT_FALSE(madeRef);
  EXPECT_FALSE(PrefabPool::ContainsKey("asset"));
}

TEST_F(PoolTest, ReadableKeysNameTheBundleWhenItIsCached) {
  // With no cached bundle under the hash there is no name to show, so the number is followed by
  // "(null)".
  EXPECT_EQ(PrefabPool::GetStringKey(12345), "12345(null)");
  CacheData* entry = nullptr;
  CacheManager::CreateOrGetCache(std::string("ui/main.u3d"), entry);
  EXPECT_EQ(PrefabPool::GetStringKey(H("ui/main.u3d")), "ui/main.u3d   " + std::to_string(H("ui/main.u3d")));
}

// The component gives the object back on disable, but only once its start has run. Without that
// condition, an object switched off while being set up would return to the queue too early.
TEST_F(PoolTest, AutoStoreCacheReturnsItsObjectWhenDisabledAfterItStarted) {
  PrefabPool::Add("fx", Template("fx"), 3);
  engine::SceneObject* fresh = PrefabPool::GetCache("fx");
  fresh->AddComponent<AutoStoreCache>();
  fresh->SetActive(false);  // before its start: nothing
  EXPECT_EQ(PrefabPool::InUseCount(H("fx")), 1);
  fresh->SetActive(true);
  Frames(1, 0.1);  // started
  fresh->SetActive(false);
  EXPECT_EQ(PrefabPool::InUseCount(H("fx")), 0);
  EXPECT_EQ(PrefabPool::FreeCount(H("fx")), 1);
}

}  // namespace
}  // namespace loader_core_test
