// The loader's per-frame pass against real bundles on disk: cache answers, joining, priorities,
// dependencies, the limits, the budget checkpoints, re-entrant callbacks, failures at every base,
// the CRC rule of persistent copies and waiting across frames.
#include <cmath>

#include "core_fixture.h"
#include "engine/core/scene_object.h"

namespace loader_core_test {
namespace {

class PassTest : public CoreTest {
 protected:
  // Bundles in the unpacked app content (the default group's second base).
  fs::path Bundle(const std::string& name, const std::string& text, const std::vector<std::string>& deps = {}) {
    return WriteBundle(Unpacked(), name, {{"a", text}}, deps);
  }

  struct Outcome {
    int completes = 0;
    int ends = 0;
    std::string text;
    engine::Object* object = nullptr;
  };

  // A request for asset "a" of `bundle` that records its outcome; async false takes the asset out
  // in the same step as the bundle is found ready.
  CRequest* Request(const std::string& bundle, Outcome& out, bool async = true, int priority = 0) {
    CRequest* req = CRequest::Get();
    req->SetRelativeUrl(bundle);
    req->SetAssetName("a");
    req->async = async;
    req->priority = priority;
    req->OnComplete = [&out](CRequest* r) {
      ++out.completes;
      out.text = TextOf(r->data);
      out.object = r->data.GetKind() == engine::Variant::Kind::Object ? r->data.AsObject().Get() : nullptr;
    };
    req->OnEnd = [&out](CRequest*) { ++out.ends; };
    return req;
  }

  void Load(const std::string& bundle, Outcome& out, bool async = true, int priority = 0) {
    ResourcesLoader::LoadAsset(Request(bundle, out, async, priority), false);
  }

  bool Done(const Outcome& o) { return o.completes + o.ends > 0; }
};

TEST_F(PassTest, ACachedAssetCompletesInsideLoadAssetWithoutCounting) {
  Bundle("x.u3d", "hello");
  Outcome first;
  Load("x.u3d", first);
  ASSERT_TRUE(RunUntil([&] { return Done(first); }));
  EXPECT_EQ(first.text, "hello");
  ASSERT_TRUE(RunUntil([] { return ResourcesLoader::totalCount() == 0; }));  // all complete resets

  Outcome second;
  Load("x.u3d", second);
  EXPECT_EQ(second.completes, 1);  // before LoadAsset returned
  EXPECT_EQ(second.object, first.object);
  EXPECT_EQ(ResourcesLoader::totalCount(), 0);

  // A waiter on a cached asset gets an operation that is done at once with the result.
  auto op = ResourcesLoader::LoadAssetCoroutine("x.u3d", "a", &CacheManager::Typeof_Object(), 0);
  ASSERT_TRUE(op);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(TextOf(op->GetAsset()), "hello");
}

TEST_F(PassTest, EqualRequestsJoinOneLoadAndShareItsResult) {
  Bundle("x.u3d", "shared");
  int bundleLoads = 0;
  ResourcesLoader::SetOnAssetBundleComplete([&](CRequest*, engine::Bundle*) { ++bundleLoads; });
  Outcome a, b;
  // One group: both are taken in the same walk, so the second finds the first loading and joins.
  CRequest* waiting = CRequest::Get();
  waiting->SetRelativeUrl("x.u3d");
  waiting->SetAssetName("a");
  auto waiter = std::make_shared<AssetBundleLoadAssetOperationFull>();  // a caller waiting on the joined one
  waiter->SetRequest(waiting);
  waiting->assetOperation = waiter;
  const int loadedBefore = ResourcesLoader::currLoaded();
  ResourcesLoader::LoadGroup({Request("x.u3d", a), Request("x.u3d", b), waiting}, nullptr, nullptr, 0);
  EXPECT_EQ(ResourcesLoader::LoadingTaskCount(), 1);  // one asset load for the three
  ASSERT_TRUE(RunUntil([&] { return Done(a) && Done(b); }));
  EXPECT_EQ(bundleLoads, 1);
  EXPECT_EQ(a.completes, 1);
  EXPECT_EQ(b.completes, 1);
  ASSERT_NE(a.object, nullptr);
  EXPECT_EQ(a.object, b.object);
  EXPECT_EQ(ResourcesLoader::currLoaded() - loadedBefore, 3);
  EXPECT_TRUE(waiter->IsDone());  // done with the first one's result, in the same pass
  EXPECT_EQ(waiter->GetAsset().AsObject().Get(), a.object);
}

TEST_F(PassTest, HigherPriorityFirstAndANewGroupGoesRightAfterTheFirstOfItsPriority) {
  for (const char* n : {"block.u3d", "p5.u3d", "p10a.u3d", "p10b.u3d", "p10c.u3d"}) Bundle(n, n);
  ResourcesLoader::maxLoading = 1;
  std::vector<std::string> order;
  ResourcesLoader::SetOnAssetBundleComplete([&](CRequest* r, engine::Bundle*) { order.push_back(r->key()); });
  Outcome block, p5, p10a, p10b, p10c;
  Load("block.u3d", block);  // runs first and holds the queue while its bundle opens
  Load("p5.u3d", p5, true, 5);
  Load("p10a.u3d", p10a, true, 10);
  Load("p10b.u3d", p10b, true, 10);
  Load("p10c.u3d", p10c, true, 10);
  ASSERT_TRUE(RunUntil([&] { return Done(p5) && Done(p10a) && Done(p10b) && Done(p10c); }));
  EXPECT_EQ(order, (std::vector<std::string>{"block.u3d", "p10a.u3d", "p10c.u3d", "p10b.u3d", "p5.u3d"}));
}

TEST_F(PassTest, DependenciesLoadFirstAndAreCounted) {
  Bundle("c.u3d", "c");
  Bundle("b.u3d", "b", {"c.u3d"});
  Bundle("a.u3d", "a", {"b.u3d", "c.u3d"});
  IndexAndLoad(Unpacked());
  std::vector<std::string> order;
  bool depsDoneAtCompletion = false;
  ResourcesLoader::SetOnAssetBundleComplete([&](CRequest* r, engine::Bundle*) { order.push_back(r->key()); });
  Outcome a;
  CRequest* req = Request("a.u3d", a);
  req->OnComplete = [&](CRequest* r) {
    ++a.completes;
    a.text = TextOf(r->data);
    depsDoneAtCompletion = CacheManager::Contains(std::string("b.u3d")) && CacheManager::Contains(std::string("c.u3d"));
  };
  ResourcesLoader::LoadAsset(req, false);
  ASSERT_TRUE(RunUntil([&] { return Done(a); }));
  EXPECT_EQ(a.text, "a");
  EXPECT_TRUE(depsDoneAtCompletion);
  EXPECT_EQ(order, (std::vector<std::string>{"c.u3d", "b.u3d", "a.u3d"}));
  EXPECT_EQ(CacheManager::TryGetCache(StringToHash("c.u3d"))->count, 2);  // from a and from b
  EXPECT_EQ(CacheManager::TryGetCache(StringToHash("b.u3d"))->count, 1);
  EXPECT_EQ(CacheManager::TryGetCache(StringToHash("a.u3d"))->count, 0);  // the loader counts only dependencies
}

TEST_F(PassTest, ADependencyCycleDoesNotStall) {
  Bundle("a.u3d", "a", {"b.u3d"});
  Bundle("b.u3d", "b", {"c.u3d"});
  Bundle("c.u3d", "c", {"a.u3d"});
  IndexAndLoad(Unpacked());
  LogCapture log;
  Outcome a;
  Load("a.u3d", a);
  ASSERT_TRUE(RunUntil([&] { return Done(a); }, 3000));
  EXPECT_EQ(a.text, "a");
  EXPECT_TRUE(log.Contains("form a cycle"));
}

TEST_F(PassTest, AtMostThreeRequestsLoadAndFiveBundleOperationsRun) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    const std::string n = "r" + std::to_string(i);
    Bundle(n + "_d1.u3d", "d");
    Bundle(n + "_d2.u3d", "d");
    Bundle(n + ".u3d", n, {n + "_d1.u3d", n + "_d2.u3d"});
    names.push_back(n + ".u3d");
  }
  IndexAndLoad(Unpacked());
  std::vector<Outcome> outs(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) Load(names[i], outs[i]);
  int maxLoading = 0, maxRunning = 0, maxQueued = 0;
  auto all = [&] {
    maxLoading = std::max(maxLoading, ResourcesLoader::LoadingTaskCount());
    maxRunning = std::max(maxRunning, ResourcesLoader::RunningBundleOperationCount());
    maxQueued = std::max(maxQueued, ResourcesLoader::QueuedBundleOperationCount());
    for (const auto& o : outs) {
      if (!Done(o)) return false;
    }
    return true;
  };
  ASSERT_TRUE(RunUntil(all));
  EXPECT_EQ(maxLoading, 3);
  EXPECT_EQ(maxRunning, 5);
  EXPECT_GT(maxQueued, 0);  // three requests bring nine bundles: four wait for a slot
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(outs[i].completes, 1) << names[i];
}

TEST_F(PassTest, NoRequestIsTakenWhileABundleOperationRuns) {
  Bundle("first.u3d", "1");
  Bundle("second.u3d", "2");
  Outcome first, second;
  Load("first.u3d", first);
  Load("second.u3d", second);
  EXPECT_EQ(ResourcesLoader::LoadingTaskCount(), 1);
  EXPECT_EQ(ResourcesLoader::QueuedGroupCount(), 1);
  ASSERT_TRUE(RunUntil([&] { return Done(first) && Done(second); }));
}

// ---- budget checkpoints (a fake stopwatch; callbacks move it) ----

TEST_F(PassTest, TakingRequestsStopsAfterARequestOnceOneUnitHasPassed) {
  Bundle("x.u3d", "x");
  Outcome first;
  Load("x.u3d", first, false);
  // These wait in their groups while the first bundle opens, then find the asset cached when taken.
  std::vector<Outcome> later(3);
  std::vector<std::int64_t> frames;
  for (auto& o : later) {
    CRequest* req = Request("x.u3d", o, false);
    req->OnComplete = [&, o = &o](CRequest*) {
      ++o->completes;
      frames.push_back(world_->GetTime().FrameCount());
      clock_.now += 30;  // more than one unit (25 ms) per answered request
    };
    ResourcesLoader::LoadAsset(req, false);
  }
  ASSERT_TRUE(RunUntil([&] { return frames.size() == 3; }));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_EQ(frames[2], frames[1] + 1);
}

// A group answered during the walk goes back to its pool while its emptied node is still queued (the
// budget ended the walk right after it); taken again for a new request, it is served from its new
// place only, behind the group that was waiting.
TEST_F(PassTest, AGroupTakenAgainIsServedFromItsNewPlaceOnly) {
  for (const char* n : {"a.u3d", "b.u3d", "c.u3d"}) Bundle(n, n);
  std::vector<std::string> order;
  ResourcesLoader::SetOnAssetBundleComplete([&](CRequest* r, engine::Bundle*) { order.push_back(r->key()); });
  auto loadInGroup = [](CRequest* req) { ResourcesLoader::LoadGroup({req}, nullptr, nullptr, 0); };
  Outcome loader, cached, waiting, later;
  // Opens a.u3d and takes its asset out in the same step, so the next request, waiting in its group
  // meanwhile, finds the asset cached when the walk takes it.
  loadInGroup(Request("a.u3d", loader, false));
  CRequest* answered = Request("a.u3d", cached);
  answered->OnComplete = [&](CRequest*) {
    ++cached.completes;
    clock_.now += 30;  // over one unit: the walk ends right after this request
  };
  loadInGroup(answered);
  loadInGroup(Request("b.u3d", waiting));
  ASSERT_TRUE(RunUntil([&] { return Done(cached); }));
  EXPECT_FALSE(Done(waiting));
  BundleGroundQueue* reused = BundleGroundQueue::Get();  // the answered request's group, back in its pool
  reused->Enqueue(Request("c.u3d", later));
  ResourcesLoader::LoadGroupAsset(reused);
  ASSERT_TRUE(RunUntil([&] { return Done(waiting) && Done(later); }));
  EXPECT_EQ(order, (std::vector<std::string>{"a.u3d", "b.u3d", "c.u3d"}));
  EXPECT_EQ(later.completes, 1);
  EXPECT_EQ(ResourcesLoader::QueuedGroupCount(), 0);
}

// LoadAsset's group of one is new every time: queued after the first group of its priority that is
// still in the list, which an answered request's emptied entry is until the walk drops it.
TEST_F(PassTest, ASingleLoadQueuesBehindAnEmptiedEntryUntilTheWalkDropsIt) {
  for (const char* n : {"a.u3d", "b.u3d", "c.u3d"}) Bundle(n, n);
  std::vector<std::string> order;
  ResourcesLoader::SetOnAssetBundleComplete([&](CRequest* r, engine::Bundle*) { order.push_back(r->key()); });
  Outcome loader, cached, waiting, later;
  Load("a.u3d", loader, false);
  CRequest* answered = Request("a.u3d", cached);
  answered->OnComplete = [&](CRequest*) {
    ++cached.completes;
    clock_.now += 30;  // the walk ends right after this request, before it drops its entry
  };
  ResourcesLoader::LoadAsset(answered, false);
  Load("b.u3d", waiting);  // right after the first entry (a's), ahead of the answered one
  ASSERT_TRUE(RunUntil([&] { return Done(cached); }));
  EXPECT_EQ(ResourcesLoader::QueuedGroupCount(), 1);  // b's; the emptied entries give nothing
  Load("c.u3d", later);
  ASSERT_TRUE(RunUntil([&] { return Done(waiting) && Done(later); }));
  EXPECT_EQ(order, (std::vector<std::string>{"a.u3d", "c.u3d", "b.u3d"}));
  EXPECT_EQ(ResourcesLoader::QueuedGroupCount(), 0);
}

// A waiting request that goes back to its pool is not served from its old place, not even once it has
// been handed out again and queued anew.
TEST_F(PassTest, AWaitingRequestDisposedAndQueuedAgainIsServedOnce) {
  for (const char* n : {"first.u3d", "dropped.u3d", "again.u3d"}) Bundle(n, n);
  std::vector<std::string> order;
  ResourcesLoader::SetOnAssetBundleComplete([&](CRequest* r, engine::Bundle*) { order.push_back(r->key()); });
  Outcome first, dropped, again;
  Load("first.u3d", first);  // its bundle operation holds the queue
  CRequest* req = Request("dropped.u3d", dropped);
  ResourcesLoader::LoadAsset(req, false);
  req->ReleaseToPool();
  CRequest* reused = Request("again.u3d", again);
  ASSERT_EQ(reused, req);  // the pool hands back the request it was given last
  ResourcesLoader::LoadAsset(reused, false);
  ASSERT_TRUE(RunUntil([&] { return Done(first) && Done(again) && ResourcesLoader::IsIdle(); }));
  EXPECT_EQ(order, (std::vector<std::string>{"first.u3d", "again.u3d"}));
  EXPECT_EQ(again.completes, 1);
  EXPECT_FALSE(Done(dropped));
}

TEST_F(PassTest, FinishingBundleOperationsStopsAtTwoUnitsAndThePassEndsAtThree) {
  for (const char* n : {"a.u3d", "b.u3d", "c.u3d"}) Bundle(n, n);
  IndexAndLoad(Unpacked());
  ResourcesLoader::asyncSize = 1u << 30;  // opened at once, so all three are ready in the next pass
  double costPerBundle = 30;  // two bundles reach 2 units (50 ms)
  int finished = 0;
  ResourcesLoader::SetOnAssetBundleComplete([&](CRequest*, engine::Bundle*) {
    ++finished;
    clock_.now += costPerBundle;
  });
  Outcome a, b, c;
  // One group, so that one walk of the queue takes all three.
  ResourcesLoader::LoadGroup({Request("a.u3d", a, false), Request("b.u3d", b, false), Request("c.u3d", c, false)}, nullptr,
                             nullptr, 0);
  EXPECT_EQ(ResourcesLoader::RunningBundleOperationCount(), 3);
  Frame();
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(ResourcesLoader::RunningBundleOperationCount(), 1);
  EXPECT_EQ(a.completes + b.completes, 2);  // their assets were taken in the same pass (under 3 units)
  Frame();
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(c.completes, 1);

  // A bundle that costs 3 units ends the pass: its asset is taken only in the next one.
  Bundle("d.u3d", "d");
  IndexAndLoad(Unpacked());
  costPerBundle = 80;
  Outcome d;
  Load("d.u3d", d, false);
  Frame();
  EXPECT_EQ(finished, 4);
  EXPECT_EQ(d.completes, 0);
  Frame();
  EXPECT_EQ(d.completes, 1);
}

TEST_F(PassTest, QueuedBundleOperationsStartOnlyUnderOneAndAHalfUnits) {
  for (const char* n : {"a.u3d", "b.u3d", "c.u3d"}) Bundle(n, n);
  IndexAndLoad(Unpacked());
  ResourcesLoader::asyncSize = 1u << 30;
  ResourcesLoader::bundleMax = 1;
  Outcome a, b, c;
  ResourcesLoader::LoadGroup({Request("a.u3d", a, false), Request("b.u3d", b, false), Request("c.u3d", c, false)}, nullptr,
                             nullptr, 0);
  EXPECT_EQ(ResourcesLoader::QueuedBundleOperationCount(), 2);
  clock_.tick = 40;  // every reading of the stopwatch is 40 ms later: the first check is past 1.5 units
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(ResourcesLoader::QueuedBundleOperationCount(), 2);  // never started
  clock_.tick = 0;
  ASSERT_TRUE(RunUntil([&] { return Done(b) && Done(c); }, 50));
}

// ---- callbacks that re-enter, failures, persistent copies ----

TEST_F(PassTest, CallbacksMayCallBackIntoTheLoader) {
  Bundle("a.u3d", "a");
  Bundle("b.u3d", "b");
  Outcome a, b, again, grouped;
  bool groupDone = false;
  CRequest* first = Request("a.u3d", a);
  first->OnComplete = [&](CRequest*) {
    ++a.completes;
    CRequest* next = Request("b.u3d", b);
    next->OnComplete = [&](CRequest* r) {
      ++b.completes;
      b.text = TextOf(r->data);
      Load("a.u3d", again);  // cached: completes right here, inside a callback of the pass
    };
    ResourcesLoader::LoadAsset(next, false);
  };
  ResourcesLoader::LoadGroup({first}, [&](bool) { ResourcesLoader::LoadGroup({Request("b.u3d", grouped)}, [&](bool) { groupDone = true; }, nullptr, 0); },
                             nullptr, 0);
  ASSERT_TRUE(RunUntil([&] { return groupDone && Done(b); }));
  EXPECT_EQ(b.text, "b");
  EXPECT_EQ(again.completes, 1);
  EXPECT_EQ(grouped.completes, 1);
  ASSERT_TRUE(RunUntil([] { return ResourcesLoader::IsIdle(); }));
}

TEST_F(PassTest, AThrowingCallbackIsLoggedAndTheLoaderGoesOn) {
  Bundle("a.u3d", "a");
  Bundle("b.u3d", "b");
  LogCapture log;
  ResourcesLoader::SetOnAssetBundleComplete([](CRequest*, engine::Bundle*) { throw std::runtime_error("event broke"); });
  Outcome thrower, joined, other;
  std::vector<bool> groups;
  CRequest* bad = Request("a.u3d", thrower);
  bad->OnComplete = [&](CRequest*) {
    ++thrower.completes;
    throw std::runtime_error("callback broke");
  };
  ResourcesLoader::LoadGroup({bad, Request("a.u3d", joined), Request("b.u3d", other)},
                             [&](bool hasError) { groups.push_back(hasError); }, nullptr, 0);
  ASSERT_TRUE(RunUntil([&] { return !groups.empty(); }));
  EXPECT_EQ(thrower.completes, 1);
  EXPECT_EQ(joined.completes, 1);  // joined the thrower's load, still answered
  EXPECT_EQ(other.completes, 1);
  EXPECT_EQ(groups, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("OnComplete failed: callback broke"));
  EXPECT_TRUE(log.Contains("OnAssetBundleComplete failed: event broke"));
  ASSERT_TRUE(RunUntil([] { return ResourcesLoader::IsIdle(); }));
}

TEST_F(PassTest, ErrorCallbacksComeOnceEveryBaseHasFailed) {
  Bundle("good.u3d", "good");
  std::vector<std::string> bundleErrors;
  ResourcesLoader::SetOnAssetBundleErr([&](CRequest* r) { bundleErrors.push_back(r->key()); });
  Outcome good, missing;
  std::vector<bool> groups;
  ResourcesLoader::LoadGroup({Request("good.u3d", good), Request("missing.u3d", missing)},
                             [&](bool hasError) { groups.push_back(hasError); }, nullptr, 0);
  ASSERT_TRUE(RunUntil([&] { return !groups.empty(); }));
  EXPECT_EQ(good.completes, 1);
  EXPECT_EQ(missing.ends, 1);
  EXPECT_EQ(missing.completes, 0);
  EXPECT_EQ(bundleErrors, std::vector<std::string>{"missing.u3d"});
  EXPECT_EQ(groups, std::vector<bool>{true});
  CacheData* entry = CacheManager::TryGetCache(StringToHash("missing.u3d"));
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isError);

  // A later request tries the failed bundle again (and finds it once it exists).
  Bundle("missing.u3d", "found");
  Outcome retry;
  Load("missing.u3d", retry);
  ASSERT_TRUE(RunUntil([&] { return Done(retry); }));
  EXPECT_EQ(retry.text, "found");
}

TEST_F(PassTest, APersistentCopyServesOnlyWhenItsCrcMatchesTheIndex) {
  // The index describes the persistent copy; the unpacked app content holds another version.
  const fs::path staging = Root() / "staging";
  WriteBundle(staging, "p.u3d", {{"a", "persistent"}});
  WriteBundle(staging, "q.u3d", {{"a", "indexed"}});
  vantor_pack::IndexOptions options;
  options.crc32 = 5;
  options.defaultBand = 256;  // above 0: the persistent copy must match the index
  vantor_pack::WriteIndexBundle(vantor_pack::ScanBundles(staging, options), options,
                                AppContent() / CUtils::GetRightFileName("filemanifest.u3d"));
  ManifestManager::LoadFileManifest({});
  ASSERT_TRUE(ManifestManager::fileManifest);
  fs::create_directories(Persistent());
  fs::copy_file(staging / "p.u3d", Persistent() / "p.u3d");
  WriteBundle(Persistent(), "q.u3d", {{"a", "changed on disk"}});
  Bundle("p.u3d", "unpacked p");
  Bundle("q.u3d", "unpacked q");

  Outcome p, q;
  Load("p.u3d", p);
  Load("q.u3d", q);
  ASSERT_TRUE(RunUntil([&] { return Done(p) && Done(q); }));
  EXPECT_EQ(p.text, "persistent");  // CRC matches
  EXPECT_EQ(q.text, "unpacked q");  // CRC differs: the next base serves
}

TEST_F(PassTest, ProgressStaysFiniteAndAllCompleteFollowsTheLastLoad) {
  Bundle("a.u3d", "a");
  Bundle("b.u3d", "b");
  std::vector<float> progress;
  int allComplete = 0;
  ResourcesLoader::SetOnProgress([&](LoadingEventArg& e) { progress.push_back(e.progress); });
  ResourcesLoader::SetOnAllComplete([&] { ++allComplete; });
  Outcome a, a2, b;
  Load("a.u3d", a);
  Load("a.u3d", a2);
  Load("b.u3d", b);
  ASSERT_TRUE(RunUntil([&] { return allComplete == 1; }));
  EXPECT_EQ(ResourcesLoader::totalCount(), 0);
  ASSERT_FALSE(progress.empty());
  for (float v : progress) {
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // A cached answer after the reset reports nothing (no division by a zero total).
  const std::size_t seen = progress.size();
  Outcome cached;
  Load("a.u3d", cached);
  EXPECT_EQ(cached.completes, 1);
  EXPECT_EQ(progress.size(), seen);
}

// A routine waits on a load across frames and reads its result.
class Waiter final : public engine::Component {
 public:
  std::string text;
  bool finished = false;
  engine::Routine Wait(std::string bundle) {
    auto op = ResourcesLoader::LoadAssetCoroutine(bundle, "a", &CacheManager::Typeof_Object(), 0);
    co_await *op;
    if (auto* asset = op->GetAsset<engine::TextAsset>()) text = asset->Text();
    finished = true;
  }
};

TEST_F(PassTest, ARoutineWaitsOnALoadAcrossFrames) {
  Bundle("w.u3d", "waited");
  Waiter* waiter = world_->CreateObject("waiter")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->Wait("w.u3d"));
  EXPECT_FALSE(waiter->finished);
  ASSERT_TRUE(RunUntil([&] { return waiter->finished; }));
  EXPECT_EQ(waiter->text, "waited");
}

TEST_F(PassTest, ASceneRequestCompletesAsTheSceneLoadStarts) {
  engine::BundleWriter w("s.u3d");
  engine::ContentValue scene;
  scene.Set("roots", engine::ContentValue::List{});
  w.AddAsset(engine::AssetType::Scene, "level", engine::EncodeContentValue(scene));
  w.WriteFile(Unpacked() / "s.u3d");
  Outcome out;
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl("s.u3d");
  req->SetAssetName("level");
  req->SetAssetType(&CacheManager::Typeof_ABScene);
  bool dataEmpty = false;
  req->OnComplete = [&](CRequest* r) {
    ++out.completes;
    dataEmpty = r->data.IsNil();
  };
  ResourcesLoader::LoadAsset(req, false);
  ASSERT_TRUE(RunUntil([&] { return out.completes == 1; }));
  EXPECT_TRUE(dataEmpty);
  ASSERT_TRUE(RunUntil([&] { return world_->ActiveSceneName() == "level"; }, 200));
}

}  // namespace
}  // namespace loader_core_test
