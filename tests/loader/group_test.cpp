// Load groups: order, counting, progress and completion, and requests answered from the cache inside
// Enqueue.
#include "engine/content/bundle.h"
#include "loader/bundle_ground_queue.h"
#include "loader/loading_event_arg.h"
#include "loader_fixture.h"

namespace loader_test {
namespace {

using namespace Vantor::Loader;

using GroupTest = LoaderTest;

// The test plays the loader's part by hand. It takes requests out with Dequeue and reports each
// one back with Complete, so the counters can be checked between the steps.
TEST_F(GroupTest, ItemsLeaveInOrderAndTheGroupCompletesOnce) {
  BundleGroundQueue* group = BundleGroundQueue::Get();
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  std::vector<bool> completions;
  group->onProgress = [&](LoadingEventArg& e) { progress.emplace_back(e.current(), e.total()); };
  group->onComplete = [&](bool hasError) { completions.push_back(hasError); };
  CRequest* a = CRequest::Create("a.u3d", "x", nullptr, {}, {}, {}, true);
  CRequest* b = CRequest::Create("b.u3d", "x", nullptr, {}, {}, {}, true);
  group->Enqueue(std::vector<CRequest*>{a, b});
  EXPECT_EQ(a->group, group);
  EXPECT_EQ(group->Count(), 2);
  EXPECT_EQ(group->Dequeue(), a);
  // Count covers the waiting requests. A dequeued one leaves Count and shows up in LoadingCount
  // instead.
  EXPECT_EQ(group->Count(), 1);
  EXPECT_EQ(group->LoadingCount(), 1);
  group->Complete(a, true);
  EXPECT_EQ(group->Dequeue(), b);
  EXPECT_EQ(group->Dequeue(), nullptr);  // nothing waits
  // Nothing waits any more, but b is still loading. An empty queue alone must not complete the
  // group.
  EXPECT_TRUE(completions.empty());
  group->Complete(b, false);
  // A failed request moves the progress on like a loaded one, so the second report is 2 of 2
  // although b failed.
  EXPECT_EQ(progress, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(completions, std::vector<bool>{true});  // one failure among two
  // The group went back to its pool by itself when it completed, so no Release(group) follows. The
  // two requests still belong to the test.
  EXPECT_TRUE(BundleGroundQueue::objectPool().IsFree(group));
  CRequest::Release(a);
  CRequest::Release(b);
}

TEST_F(GroupTest, CompleteOfAnItemNeverDequeuedCountsNothingButFinishesADownGroup) {
  BundleGroundQueue* group = BundleGroundQueue::Get();
  int completed = 0;
  group->onComplete = [&](bool) { ++completed; };
  CRequest stray;
  // The request was never handed out by Dequeue, so there is nothing to count. Complete still
  // looks whether work is left, finds none and fires onComplete.
  group->Complete(&stray, false);
  EXPECT_EQ(group->loadedCount, 0);
  EXPECT_EQ(completed, 1);  // empty group: down
}

TEST_F(GroupTest, ACachedRequestCompletesInsideEnqueue) {
  CacheData* cache;
  CacheManager::CreateOrGetCache(std::string("a.u3d"), cache);
  // The asset key is the bundle key, a plus sign and the asset name, the same form a request
  // derives for itself. The request below for "x" in "a.u3d" finds the entry through it.
  cache->SetAsset("a.u3d+x", engine::Variant("cached text"));
  // The bundle is put up for a delayed unload first, so that the last check can show that a cache
  // hit takes it off again.
  ABDelayUnloadManager::Add(cache->assetHashCode);

  BundleGroundQueue* group = BundleGroundQueue::Get();
  std::string seen;
  // The callback copies the text out because the request is already disposed when Enqueue returns.
  // For the same reason the test does not release req.
  CRequest* req = CRequest::Create("a.u3d", "x", nullptr, [&](CRequest* r) { seen = r->data.AsString(); }, {}, {}, true);
  group->Enqueue(req);
  EXPECT_EQ(seen, "cached text");
  EXPECT_TRUE(req->isDisposed());
  EXPECT_EQ(group->Count(), 0);
  // A hit does not enter the group's total, so it does not shift the progress of requests that
  // really load.
  EXPECT_EQ(group->totalCount, 0);
  EXPECT_FALSE(ABDelayUnloadManager::IsScheduled(cache->assetHashCode));  // wanted again
  BundleGroundQueue::Release(group);
}

TEST_F(GroupTest, AnEmptyCachedResultIsNotAHit) {
  CacheData* cache;
  CacheManager::CreateOrGetCache(std::string("a.u3d"), cache);
  // Storing a nil value adds no entry, so the lookup below misses instead of handing out an empty
  // result.
  cache->SetAsset("a.u3d+x", engine::Variant());
  EXPECT_TRUE(cache->assets.empty());
  CRequest* req = CRequest::Create("a.u3d", "x", nullptr, {}, {}, {}, true);
  EXPECT_FALSE(LoadAssetFromCache(*req));
  CRequest::Release(req);
}

TEST_F(GroupTest, ADestroyedCachedAssetIsNotAHit) {
  engine::BundleWriter w("d.u3d");
  w.AddAsset(engine::AssetType::Text, "x", {'a'});
  engine::Bundle* bundle = engine::Bundle::OpenBytes(w.Build(), "d");
  CacheData* cache;
  CacheManager::CreateOrGetCache(std::string("d.u3d"), cache);
  engine::Asset* asset = bundle->LoadAsset("x");
  cache->SetAsset("d.u3d+x", engine::Variant(engine::Ref<engine::Object>(asset)));
  CRequest* req = CRequest::Create("d.u3d", "x", nullptr, {}, {}, {}, true);
  EXPECT_TRUE(LoadAssetFromCache(*req));
  EXPECT_EQ(req->data.AsObject().Get(), asset);
  // The cache entry is left in place here. The lookup has to notice that the object behind it is
  // gone.
  bundle->Unload(true);  // destroys the asset
  // The first hit left the asset in data. Clearing it lets the last check prove that the failed
  // lookup wrote nothing.
  req->data = {};
  EXPECT_FALSE(LoadAssetFromCache(*req));
  EXPECT_TRUE(req->data.IsNil());
  CRequest::Release(req);
}

TEST_F(GroupTest, LoadingEventArgPercentage) {
  EXPECT_EQ(LoadingEventArg(50, 200, engine::Variant("x")).ProgressPercentage(), 25);
  // A total of -1 or 0 gives 0 percent, so neither a negative value nor a division by zero comes
  // out.
  EXPECT_EQ(LoadingEventArg(50, -1, {}).ProgressPercentage(), 0);
  EXPECT_EQ(LoadingEventArg(50, 0, {}).ProgressPercentage(), 0);
  LoadingEventArg e(3, 4, engine::Variant("t"));
  EXPECT_EQ(e.total(), 4);
  EXPECT_EQ(e.target().AsString(), "t");
  // The progress field is separate from current and total: 3 of 4 leaves it at 0 until someone
  // sets it.
  EXPECT_FLOAT_EQ(e.progress, 0.0f);
}

}  // namespace
}  // namespace loader_test

namespace loader_test {
namespace {

TEST_F(GroupTest, GroupsOfEqualPriorityGoRightAfterTheFirstSuchGroup) {
  using Vantor::Loader::BundleGroundQueue;
  std::list<BundleGroundQueue*> groups;
  std::vector<BundleGroundQueue*> made;
  // As indexes into made, the list grows like this: 0, then 1 0, then 1 2 0, then 1 2 3 0, then 1
  // 4 2 3 0.
  for (int priority : {5, 10, 10, 7, 10}) {
    made.push_back(BundleGroundQueue::Get());
    made.back()->priority = priority;
    // The place is chosen from the priority at the moment of insertion, so the priority has to be
    // set before this call.
    Vantor::Loader::InsertGroupByPriority(groups, made.back());
  }
  // 10 (first), then the later 10s in reverse arrival (each right after the first), then 7, then 5.
  std::vector<BundleGroundQueue*> expected = {made[1], made[4], made[2], made[3], made[0]};
  EXPECT_EQ(std::vector<BundleGroundQueue*>(groups.begin(), groups.end()), expected);
  for (auto* g : made) BundleGroundQueue::Release(g);
}

}  // namespace
}  // namespace loader_test
