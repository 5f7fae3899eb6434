// The background bundle downloader against a bundle index written by the packer and loopback hosts.
#include <set>

#include "boot/back_ground_download.h"

#include "boot/auto_hot_res_download.h"
#include "engine/core/scene_object.h"
#include "index_packer.h"
#include "world_fixture.h"

namespace downloads_test {
namespace {

using Vantor::Loader::ManifestManager;
using vantor::peer::HttpFault;
using Vantor::Update::ABInfo;
using Vantor::Update::ABInfoState;
using Vantor::Update::BackGroundDownload;
using Vantor::Update::FileManifest;

// Runs the background downloader in a test world against bundles served from loopback hosts. A
// test first installs an index, which also puts the bundle bytes on a host, then sets the
// downloader's host list, queues index entries with AddTask and calls Begin. Frames must then be
// stepped until a QueueReport has counted the completion, because results are taken over during
// frames. Faults set on a host hold or refuse its answers, which lets a test look at slots and
// requests in the middle of a download. The downloader is one shared instance, so what a test
// leaves in it lasts until Dispose.
struct Bundle {
  Bundle(std::string n, std::string b, std::int32_t p = 0, std::optional<std::uint32_t> c = std::nullopt)
      : name(std::move(n)), bytes(std::move(b)), priority(p), crc(c) {}
  std::string name;
  std::string bytes;
  std::int32_t priority;
  std::optional<std::uint32_t> crc;  // the index's CRC-32; unset: that of the bytes
};

// Completion and progress of one queue, as its callbacks reported them.
struct QueueReport {
  // A count instead of a flag: the tests wait for exactly 1, so a queue that completed twice
  // within one frame would not pass.
  int completions = 0;
  bool hasError = false;
  std::int64_t lastTotal = 0;
  std::int64_t lastCurrent = 0;
  // Both callbacks capture this, so the report must neither move nor go out of scope while its
  // queue can still call it.
  BackGroundDownload::ProgressCallback Progress() {
    return [this](Vantor::Loader::LoadingEventArg& e) {
      lastTotal = e.total();
      lastCurrent = e.current();
    };
  }
  BackGroundDownload::CompleteCallback Complete() {
    return [this](bool error) {
      ++completions;
      hasError = error;
    };
  }
};

class BackgroundTest : public WorldTest {
 protected:
  // The downloader is reached through a static instance(), not owned by the fixture, so it is
  // dropped here while the world still exists.
  void BeforeWorldEnds() override { BackGroundDownload::Dispose(); }

  // Writes an index of the bundles with the packer, loads it as the installed index and serves the
  // bundles from the peer under "/cdn/".
  std::shared_ptr<FileManifest> Install(const std::vector<Bundle>& bundles, vantor::peer::HttpPeer* host = nullptr) {
    std::vector<vantor_pack::IndexEntry> entries;
    for (const Bundle& b : bundles) {
      // A crc of 0u counts as set and goes into the index as 0; only an unset one is replaced by
      // the CRC of the bytes. The length is the real one in either case.
      entries.push_back({b.name, b.crc.value_or(Crc(b.bytes)), static_cast<std::uint32_t>(b.bytes.size()), b.priority, {}});
      (host ? *host : peer_).SetBody("/cdn/" + b.name, b.bytes);
    }
    vantor_pack::IndexOptions options;
    options.appNumVersion = 1;
    // The counter gives each index its own file, since a test may install more than once:
    // index1.u3d, then index2.u3d.
    const fs::path file = Root() / ("index" + std::to_string(++indexCount_) + ".u3d");
    vantor_pack::WriteIndexBundle(entries, options, file);
    auto index = ManifestManager::ReadFileManifest(file.string(), true);
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(index);
    // Makes this the current index, the one ManifestManager::GetABInfo looks names up in.
    ManifestManager::fileManifest = index;
    return index;
  }

  BackGroundDownload& Downloader(std::vector<std::string> hosts) {
    BackGroundDownload* d = BackGroundDownload::instance();
    EXPECT_NE(d, nullptr);
    d->hosts = std::move(hosts);
    return *d;
  }

  std::string PersistentFile(const std::string& name) const { return Persistent() + "/" + name; }
  // The names fetched by GET from a peer, in arrival order.
  static std::vector<std::string> Fetched(const vantor::peer::HttpPeer& peer) {
    std::vector<std::string> names;
    // Cuts off "/cdn/" and puts the query back, so a GET of "/cdn/bad.u3d" with query "1" is
    // listed as "bad.u3d?1". Other methods, such as HEAD, are left out.
    for (const auto& r : peer.Requests())
      if (r.method == "GET")
        names.push_back(r.path.substr(std::string("/cdn/").size()) + (r.query.empty() ? "" : "?" + r.query));
    return names;
  }

  int indexCount_ = 0;
};

TEST_F(BackgroundTest, HigherBandsStartFirstAndEveryQueueCompletes) {
  std::vector<Bundle> bundles;
  for (int i = 0; i < 3; ++i)
    bundles.push_back({"low/l" + std::to_string(i) + ".u3d", RandomBytes(3000 + i, 10 + i), 300});
  for (int i = 0; i < 3; ++i)
    bundles.push_back({"man/m" + std::to_string(i) + ".u3d", RandomBytes(2000 + i, 20 + i), 0x100000});
  auto index = Install(bundles);
  BackGroundDownload& d = Downloader({peer_.Url("/cdn")});
  QueueReport low, manual;
  // Splits the entries by position, which relies on the index keeping the order in which the
  // bundles were written; the ASSERT below checks the first one.
  std::vector<std::shared_ptr<ABInfo>> lows(index->allAbInfo().begin(), index->allAbInfo().begin() + 3);
  std::vector<std::shared_ptr<ABInfo>> manuals(index->allAbInfo().begin() + 3, index->allAbInfo().end());
  ASSERT_EQ(lows[0]->abName, "low/l0.u3d");
  // AddTask returns the bytes it newly queued, here 9003. The low band is queued first, so the
  // order of the calls cannot explain why the other band starts first.
  EXPECT_EQ(d.AddTask(lows, 256, low.Progress(), low.Complete()), 3000u + 3001u + 3002u);
  EXPECT_EQ(d.AddTask(manuals, 0x100000, manual.Progress(), manual.Complete()), 2000u + 2001u + 2002u);
  EXPECT_EQ(peer_.Requests().size(), 0u);  // queueing starts nothing

  HttpFault hold;
  // Holds every answer back, so the first three downloads keep their slots and no fourth request
  // can blur which ones started first.
  hold.stallAfter = 0;
  peer_.SetGlobalFault(hold);
  d.Begin();
  EXPECT_EQ(d.loadingCount, 3);
  ASSERT_TRUE(peer_.WaitForStalled(3, 5s));
  auto fetched = Fetched(peer_);
  // Compared as a set, because three requests sent side by side may arrive in any order.
  EXPECT_EQ(std::set<std::string>(fetched.begin(), fetched.end()),
            (std::set<std::string>{"man/m0.u3d", "man/m1.u3d", "man/m2.u3d"}));
  // The fault goes before the held answers are released; otherwise the low band's requests that
  // follow would be held too.
  peer_.ClearFaults();
  peer_.ReleaseStalls();

  ASSERT_TRUE(FramesUntil([&] { return low.completions == 1 && manual.completions == 1; }));
  EXPECT_FALSE(low.hasError);
  EXPECT_FALSE(manual.hasError);
  for (const Bundle& b : bundles) {
    EXPECT_EQ(Crc(ReadFile(PersistentFile(b.name))), Crc(b.bytes)) << b.name;
    EXPECT_EQ(ManifestManager::GetABInfo(b.name)->state, ABInfoState::Success) << b.name;
  }
  EXPECT_EQ(d.RunningCount(), 0);
}

TEST_F(BackgroundTest, AFailingFileIsTriedOnEveryHostWithItsTryText) {
  struct Case {
    int hosts;
    std::vector<std::vector<std::string>> perHost;  // GETs each host saw
  };
  // Try number k goes to host k modulo the host count and carries k as its query, except for try
  // 0. One host sees 4 tries; two hosts share 7, with 0, 2, 4 and 6 on the first and 1, 3 and 5 on
  // the second. That is three tries per host plus one.
  const std::vector<Case> cases = {
      {1, {{"bad.u3d", "bad.u3d?1", "bad.u3d?2", "bad.u3d?3"}}},
      {2, {{"bad.u3d", "bad.u3d?2", "bad.u3d?4", "bad.u3d?6"}, {"bad.u3d?1", "bad.u3d?3", "bad.u3d?5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hosts);
    vantor::peer::HttpPeer second;
    auto index = Install({{"bad.u3d", RandomBytes(500, 1), 0x40000}});
    HttpFault broken;
    broken.status = 500;
    peer_.SetGlobalFault(broken);
    second.SetGlobalFault(broken);
    // peer_ serves both cases, so the requests of the previous one must not be counted again;
    // `second` is new in each pass.
    peer_.ClearRequests();
    std::vector<std::string> hosts = {peer_.Url("/cdn")};
    if (c.hosts == 2) hosts.push_back(second.Url("/cdn"));
    BackGroundDownload& d = Downloader(hosts);
    QueueReport report;
    d.AddTask(index->GetABInfo("bad.u3d"), 0, report.Progress(), report.Complete());
    d.Begin();
    ASSERT_TRUE(FramesUntil([&] { return report.completions == 1; }));
    EXPECT_TRUE(report.hasError);
    // A failed entry goes back to the state of one not yet downloaded, and no file of it remains
    // on disk.
    EXPECT_EQ(index->GetABInfo("bad.u3d")->state, ABInfoState::None);
    EXPECT_EQ(Fetched(peer_), c.perHost[0]);
    if (c.hosts == 2) {
      EXPECT_EQ(Fetched(second), c.perHost[1]);
    }
    EXPECT_FALSE(fs::exists(PersistentFile("bad.u3d")));
    peer_.ClearFaults();
    BackGroundDownload::Dispose();
    // `second` is destroyed at the end of this pass, so no download thread may still be talking to
    // it.
    ASSERT_TRUE(Vantor::Update::BreakpointWebClient::WaitForAllThreads(5s));
  }
}

TEST_F(BackgroundTest, OnlyAMatchingCrcCountsAsDownloaded) {
  const std::string right = RandomBytes(4000, 2);
  const std::string sameLengthWrongBytes = RandomBytes(4000, 3);
  vantor::peer::HttpPeer good;
  // Only `good` gets the right bytes. The first host serves others of the same length, so a length
  // check alone would accept them.
  auto index = Install({{"c.u3d", right, 0x40000}}, &good);
  peer_.SetBody("/cdn/c.u3d", sameLengthWrongBytes);
  BackGroundDownload& d = Downloader({peer_.Url("/cdn"), good.Url("/cdn")});
  QueueReport report;
  d.AddTask(index->GetABInfo("c.u3d"), 0, report.Progress(), report.Complete());
  d.Begin();
  ASSERT_TRUE(FramesUntil([&] { return report.completions == 1; }));
  EXPECT_FALSE(report.hasError);
  EXPECT_EQ(ReadFile(PersistentFile("c.u3d")), right);
  EXPECT_EQ(Fetched(peer_), std::vector<std::string>{"c.u3d"});
  EXPECT_EQ(Fetched(good), std::vector<std::string>{"c.u3d?1"});
  EXPECT_EQ(index->GetABInfo("c.u3d")->state, ABInfoState::Success);
  EXPECT_EQ(report.lastTotal, 4000);
  // Both tries delivered 4000 bytes, yet progress ends at 4000 and not 8000: the rejected copy is
  // not counted.
  EXPECT_EQ(report.lastCurrent, 4000);
}

TEST_F(BackgroundTest, APresentCopyWithTheRightCrcNeedsNoRequest) {
  const std::string kept = RandomBytes(1500, 4);
  const std::string stale = RandomBytes(1500, 5);
  auto index = Install({{"keep.u3d", kept, 0x40000}, {"stale.u3d", stale, 0x40000}});
  WriteFile(PersistentFile("keep.u3d"), kept);
  WriteFile(PersistentFile("stale.u3d"), kept);  // right length, wrong content
  BackGroundDownload& d = Downloader({peer_.Url("/cdn")});
  QueueReport report;
  // The entry that needs no request and the one that does share a queue, which still completes
  // once, without an error.
  d.AddTask(index->allAbInfo(), 0, report.Progress(), report.Complete());
  d.Begin();
  ASSERT_TRUE(FramesUntil([&] { return report.completions == 1; }));
  EXPECT_FALSE(report.hasError);
  EXPECT_EQ(Fetched(peer_), std::vector<std::string>{"stale.u3d"});
  EXPECT_EQ(ReadFile(PersistentFile("stale.u3d")), stale);
}

TEST_F(BackgroundTest, AnUnknownCrcIsCheckedByLengthAndAMissingFileIsNeverDone) {
  // Index entries of CRC-32 0 (unknown): the check after download falls back to the length, and no
  // persistent copy, missing or present, counts as downloaded before a request.
  const std::string served = RandomBytes(2000, 31);
  const std::string kept = RandomBytes(900, 32);
  auto index = Install({{"unknown.u3d", served, 0x40000, 0u},
                        {"empty.u3d", "", 0x40000, 0u},
                        {"kept.u3d", kept, 0x40000, 0u}});
  WriteFile(PersistentFile("kept.u3d"), std::string(900, 'k'));  // right length, other bytes
  BackGroundDownload& d = Downloader({peer_.Url("/cdn")});
  QueueReport report;
  d.AddTask(index->allAbInfo(), 0, report.Progress(), report.Complete());
  d.Begin();
  ASSERT_TRUE(FramesUntil([&] { return report.completions == 1; }));
  EXPECT_FALSE(report.hasError);
  std::vector<std::string> fetched = Fetched(peer_);
  // The three downloads overlap, so their arrival order is not fixed; sorting makes the comparison
  // stable.
  std::sort(fetched.begin(), fetched.end());
  EXPECT_EQ(fetched, (std::vector<std::string>{"empty.u3d", "kept.u3d", "unknown.u3d"}));
  EXPECT_EQ(ReadFile(PersistentFile("unknown.u3d")), served);
  EXPECT_EQ(ReadFile(PersistentFile("kept.u3d")), kept);
  // A bundle of length 0 still has to leave a file behind, since a missing file does not count as
  // downloaded.
  EXPECT_TRUE(fs::exists(PersistentFile("empty.u3d")));
  for (const char* name : {"unknown.u3d", "empty.u3d", "kept.u3d"})
    EXPECT_EQ(index->GetABInfo(name)->state, ABInfoState::Success) << name;
}

TEST_F(BackgroundTest, AnEntryRunningForAnotherQueueCompletesBothAndDuplicatesAreNotQueued) {
  auto index = Install({{"shared.u3d", RandomBytes(2500, 6), 0x80000}});
  BackGroundDownload& d = Downloader({peer_.Url("/cdn")});
  QueueReport high, low;
  auto entry = index->GetABInfo("shared.u3d");
  EXPECT_EQ(d.AddTask(entry, 0x100000, high.Progress(), high.Complete()), 2500u);
  EXPECT_EQ(d.AddTask(entry, 0x100000, high.Progress(), high.Complete()), 0u);  // already held there
  // The clone is another object for the same bundle, and this band does not hold it yet, so its
  // 2500 bytes count again.
  EXPECT_EQ(d.AddTask(entry->Clone(), 256, low.Progress(), low.Complete()), 2500u);
  d.Begin();
  ASSERT_TRUE(FramesUntil([&] { return high.completions == 1 && low.completions == 1; }));
  EXPECT_FALSE(high.hasError);
  EXPECT_FALSE(low.hasError);
  // A single GET served both queues: the second one took the result of the running download.
  EXPECT_EQ(Fetched(peer_), std::vector<std::string>{"shared.u3d"});
}

TEST_F(BackgroundTest, NoHostsFailTheEntryInsteadOfCrashing) {
  auto index = Install({{"h.u3d", RandomBytes(100, 7), 0x40000}});
  // With no host to ask, the entry must fail through the normal completion callback, without any
  // request.
  BackGroundDownload& d = Downloader({});
  QueueReport report;
  d.AddTask(index->GetABInfo("h.u3d"), 0, report.Progress(), report.Complete());
  d.Begin();
  ASSERT_TRUE(FramesUntil([&] { return report.completions == 1; }));
  EXPECT_TRUE(report.hasError);
  EXPECT_EQ(peer_.Requests().size(), 0u);
}

TEST_F(BackgroundTest, MobileDataNeedsPermissionForItsTwoSlots) {
  world_->Facts().reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  // The permission is a stored setting, so the test sets its starting value itself and turns it
  // off again at the end.
  BackGroundDownload::SetCarrierDataNetwork(false);
  std::vector<Bundle> bundles;
  // Four bundles, one more than the three Wi-Fi slots, so there is work left to start at every
  // step.
  for (int i = 0; i < 4; ++i) bundles.push_back({"m" + std::to_string(i) + ".u3d", RandomBytes(800, 30 + i), 0x40000});
  auto index = Install(bundles);
  BackGroundDownload& d = Downloader({peer_.Url("/cdn")});
  QueueReport report;
  d.AddTask(index->allAbInfo(), 0, report.Progress(), report.Complete());
  HttpFault hold;
  hold.stallAfter = 0;
  peer_.SetGlobalFault(hold);
  d.Begin();
  EXPECT_EQ(d.loadingCount, 0);
  EXPECT_EQ(d.RunningCount(), 0);

  BackGroundDownload::SetCarrierDataNetwork(true);
  EXPECT_EQ(world_->Prefs().GetInt("_keyCarrierDataNetwork"), 1);
  // Begin is called again after the permission is given; the slots then go from 0 to 2.
  d.Begin();
  EXPECT_EQ(d.loadingCount, 2);
  ASSERT_TRUE(peer_.WaitForStalled(2, 5s));
  EXPECT_EQ(Fetched(peer_).size(), 2u);
  EXPECT_EQ(d.RunningCount(), 2);

  // Wi-Fi raises the slots to 3 and tells the scripts.
  int changes = 0;
  d.onNetSateChange = [&](BackGroundDownload&) { ++changes; };
  world_->Facts().reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // The change of network is noticed during a frame; a third download starts without another
  // Begin.
  Frame();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(d.loadingCount, 3);
  ASSERT_TRUE(peer_.WaitForStalled(3, 5s));
  peer_.ClearFaults();
  peer_.ReleaseStalls();
  ASSERT_TRUE(FramesUntil([&] { return report.completions == 1; }));
  EXPECT_FALSE(report.hasError);
  BackGroundDownload::SetCarrierDataNetwork(false);
}

TEST_F(BackgroundTest, TheBreakPointLengthChoosesBlocks) {
  // The limit is inclusive: 1000 bytes are fetched in blocks, 999 in one plain request.
  BackGroundDownload::BreakPointLength = 1000;
  auto index = Install({{"exact.u3d", RandomBytes(1000, 8), 0x40000}, {"less.u3d", RandomBytes(999, 9), 0x40000}});
  // A host that signs its URLs for GET refuses HEAD; the length request is a GET.
  HttpFault noHead;
  noHead.status = 403;
  noHead.method = "HEAD";
  peer_.SetGlobalFault(noHead);
  BackGroundDownload& d = Downloader({peer_.Url("/cdn")});
  QueueReport report;
  d.AddTask(index->allAbInfo(), 0, report.Progress(), report.Complete());
  d.Begin();
  ASSERT_TRUE(FramesUntil([&] { return report.completions == 1; }));
  EXPECT_FALSE(report.hasError);
  // The two blocks meet without a gap or overlap: 501 bytes from 0 to 500 and 499 from 501 to 999,
  // together 1000.
  EXPECT_EQ(BlockRangesAsked(peer_, "/cdn/exact.u3d"), (std::vector<std::string>{"bytes=0-500", "bytes=501-999"}));
  EXPECT_EQ(RangesAsked(peer_, "/cdn/less.u3d"), std::vector<std::string>{""});
}

TEST_F(BackgroundTest, ResultsWaitWhileSuspendedAndTheLoaderQueuesOnDemand) {
  auto index = Install({{"s.u3d", RandomBytes(700, 11), 0x80000}});
  BackGroundDownload& d = Downloader({peer_.Url("/cdn")});
  // The loader's on-demand hook queues at the user band without starting anything.
  ASSERT_TRUE(ManifestManager::queueDownload);
  ManifestManager::queueDownload(index->GetABInfo("s.u3d"), 0x80000);
  ASSERT_NE(d.QueueOf(0x80000), nullptr);
  EXPECT_EQ(d.QueueOf(0x80000)->Count(), 1);
  d.Begin();
  d.Suspend();  // the download already started goes on
  EXPECT_EQ(d.loadingCount, 0);
  // Waits for the file and for the end of the running download, not for a completion: while
  // suspended, the result is kept back and the entry's state does not change.
  ASSERT_TRUE(FramesUntil([&] { return fs::exists(PersistentFile("s.u3d")) && d.RunningCount() == 0; }));
  EXPECT_EQ(index->GetABInfo("s.u3d")->state, ABInfoState::None);  // handed over, not yet taken
  Frame();
  EXPECT_EQ(index->GetABInfo("s.u3d")->state, ABInfoState::None);
  // Begin opens the slots again, and the next frame takes over the waiting result.
  d.Begin();
  Frame();
  EXPECT_EQ(index->GetABInfo("s.u3d")->state, ABInfoState::Success);
}

TEST_F(BackgroundTest, TheAutoStarterFollowsItsComponentAfterItsDelay) {
  auto* starter = world_->CreateObject("auto")->AddComponent<Vantor::Update::AutoHotResDownLoad>();
  for (int i = 0; i < 15; ++i) Frame();  // half a second
  EXPECT_FALSE(starter->started());
  // Together 35 frames, about 1.17 s, so the starter's delay must lie between that and the half
  // second above.
  for (int i = 0; i < 20; ++i) Frame();
  ASSERT_TRUE(starter->started());
  // Without split extension folders the background marker is never needed: nothing was queued.
  BackGroundDownload* d = BackGroundDownload::instance();
  EXPECT_EQ(d->QueueOf(0), nullptr);
  // Disabling the starter disables the downloader with it and takes its slots to 0; enabling it
  // brings back all three.
  starter->SetEnabled(false);
  EXPECT_FALSE(d->IsEnabled());
  EXPECT_EQ(d->loadingCount, 0);
  starter->SetEnabled(true);
  EXPECT_TRUE(d->IsEnabled());
  EXPECT_EQ(d->loadingCount, 3);
}

}  // namespace
}  // namespace downloads_test
