// The bundle index and the manifest manager against real index bundles written by the packer: the
// merge rule, names, dependency walks (also of a cyclic index), hostile names, variants, the CRC trust
// of persistent copies, markers and the clearing of stale files after an upgrade.
#include "engine/core/log.h"
#include <optional>
#include "loader/c_request.h"
#include "loader/file_manifest.h"
#include "loader_fixture.h"

namespace loader_test {
namespace {

using namespace Vantor::Loader;
using Vantor::Update::ABInfoState;
using vantor_pack::IndexEntry;

// The size is fixed at 10, which the ToString check relies on. The band becomes the priority:
// tests pass 300 for bundles whose persistent copy must be checked, while 0 counts as shipped with
// the app.
IndexEntry E(std::string name, std::uint32_t crc, std::int32_t band = 0, std::vector<std::string> deps = {}) {
  IndexEntry e;
  e.abName = std::move(name);
  e.crc32 = crc;
  e.size = 10;
  e.priority = band;
  e.dependencies = std::move(deps);
  return e;
}

class ManifestTest : public LoaderTest {
 protected:
  // Goes into the app's own content folder. The default CRC of 77 differs from the 99 of an
  // updated index, so a test can tell whose CRC remains after a merge.
  void BuiltIn(const std::vector<IndexEntry>& entries, std::int32_t version, std::uint32_t crc = 77, bool firstLoad = false) {
    WriteIndex(fs::path(AppContent()) / IndexFile(), entries, version, crc, firstLoad);
  }
  // Same file name as the built-in index but in the persistent folder, where a downloaded index is
  // looked for.
  void Updated(const std::vector<IndexEntry>& entries, std::int32_t version) {
    WriteIndex(fs::path(Persistent()) / IndexFile(), entries, version, 99);
  }
  // The built-in index has to come first, because loading the update merges it into fileManifest.
  // Both loads accept an empty callback.
  void LoadBoth() {
    ManifestManager::LoadFileManifest({});
    ManifestManager::LoadUpdateFileManifest({});
  }
  // The CRC of a real file written into the persistent folder.
  std::uint32_t PersistentBundle(const std::string& name, const std::string& text) {
    // The file is written before its CRC is taken from disk, so the returned value can go straight
    // into an index entry that should match. Tests that want a mismatch ignore it and put another
    // number in the entry.
    fs::path f = WriteBundle(Persistent(), name, text);
    std::uint32_t length;
    return Vantor::Update::CrcCheck::GetLocalFileCrc(f.string(), length);
  }
  // Gives the names in list order and in their stored spelling, so a test can see both the
  // position and the case an entry ended up with.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto& ab : ManifestManager::fileManifest->allAbInfo()) names.push_back(ab->abName);
    return names;
  }
};

TEST_F(ManifestTest, TheBuiltInIndexLoadsAsADataAsset) {
  BuiltIn({E("a.u3d", 1, 0, {"b.u3d"}), E("b.u3d", 2, 300)}, 5, 1234, true);
  int completed = 0;
  // The callback runs inside the call: completed is checked right after it, without a frame in
  // between.
  ManifestManager::LoadFileManifest([&] { ++completed; });
  EXPECT_EQ(completed, 1);
  auto m = ManifestManager::fileManifest;
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->appNumVersion, 5);
  EXPECT_EQ(m->crc32, 1234u);
  EXPECT_TRUE(m->hasFirstLoad);
  EXPECT_EQ(m->Count(), 2);
  EXPECT_EQ(m->GetABInfo("B.U3D")->priority, 300);  // names ignore case
  EXPECT_EQ(m->GetDirectDependencies("a.u3d"), std::vector<std::string>{"b.u3d"});
  // An unknown name gives an empty list, so callers need no separate check for it.
  EXPECT_TRUE(m->GetDirectDependencies("none.u3d").empty());
  // With no dependencies the text ends right after the colon.
  EXPECT_EQ(m->GetABInfo("b.u3d")->ToString(), "(abName=b.u3d,crc32=2,size=10,priority=300,dependencies:)");
}

TEST_F(ManifestTest, ADamagedIndexIsLoggedAndLeavesNoIndex) {
  fs::create_directories(AppContent());
  // The file exists but cannot be read as an index, which is a different path from a missing file.
  std::ofstream(fs::path(AppContent()) / IndexFile()) << "VNTB but broken";
  std::vector<std::string> errors;
  auto sub = engine::Log::Subscribe([&](const engine::LogLine& l) {
    if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
  });
  ManifestManager::LoadFileManifest({});
  // Log lines wait until they are dispatched. Without this call the errors list would still be
  // empty.
  engine::Log::DispatchPending();
  EXPECT_EQ(ManifestManager::fileManifest, nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find(IndexFile()), std::string::npos);
  // Without an index the lookups still work: a name maps to itself and no entry is found.
  EXPECT_EQ(ManifestManager::RemapVariantName("x.u3d"), "x.u3d");
  EXPECT_EQ(ManifestManager::GetABInfo("x.u3d"), nullptr);
}

TEST_F(ManifestTest, MergeRuleFollowsTheAppNumberVersion) {
  struct Case {
    std::int32_t builtIn, update;
    bool merged;
  };
  // An update is merged when its number is at least the built-in one. So 5 and 6 go into a
  // built-in 5, and 4 stays out.
  for (Case c : {Case{5, 5, true}, Case{5, 6, true}, Case{5, 4, false}}) {
    // The managers keep their indexes in static state, so each round has to drop those of the
    // round before. The index files on disk are simply written over.
    Vantor::Loader::ResetForTests();
    BuiltIn({E("a.u3d", 1), E("b.u3d", 2), E("c.u3d", 3)}, c.builtIn);
    // The capital B checks that the merge matches names without regard to case: the entry replaces
    // b.u3d in second place and brings its own spelling, while d.u3d is new and goes to the end.
    Updated({E("B.u3d", 20), E("d.u3d", 4)}, c.update);
    LoadBoth();
    auto m = ManifestManager::fileManifest;
    // The update stays available on its own even when it was too old to be merged.
    ASSERT_NE(ManifestManager::updateFileManifest, nullptr);
    if (c.merged) {
      // Same name in place with the update's values; new names at the end; the index keeps its own CRC.
      EXPECT_EQ(Names(), (std::vector<std::string>{"a.u3d", "B.u3d", "c.u3d", "d.u3d"}));
      EXPECT_EQ(m->GetABInfo("b.u3d")->crc32, 20u);
      // Both indexes hold the very same entry object, so a state set through one is seen through
      // the other.
      EXPECT_EQ(m->GetABInfo("b.u3d"), ManifestManager::updateFileManifest->GetABInfo("b.u3d"));  // taken over
    } else {
      EXPECT_EQ(Names(), (std::vector<std::string>{"a.u3d", "b.u3d", "c.u3d"}));
    }
    EXPECT_EQ(m->crc32, 77u);
    EXPECT_EQ(m->appNumVersion, c.builtIn);
  }
}

// The name index is rebuilt lazily after the list is replaced; every later write must still see it.
TEST_F(ManifestTest, TheNameIndexFollowsEveryWriteOfTheList) {
  using Vantor::Update::ABInfo;
  Vantor::Update::FileManifest m;
  auto entry = [](const char* name, std::uint32_t crc) { return std::make_shared<ABInfo>(name, crc, 1, 0); };
  // The list keeps both spellings of the first name, at positions 0 and 2, and the name index
  // points at position 2.
  m.SetAllAbInfo({entry("a.u3d", 1), entry("b.u3d", 2), entry("A.U3D", 3)});
  EXPECT_EQ(m.GetABInfo("a.u3d")->crc32, 3u);  // the later entry of a name wins
  // Add looks the name up and replaces position 2. Position 0 keeps its CRC of 1, so a duplicate
  // in the list is neither updated nor removed.
  m.Add(entry("a.u3d", 4));
  EXPECT_EQ(m.allAbInfo()[0]->crc32, 1u);
  EXPECT_EQ(m.allAbInfo()[2]->crc32, 4u);  // replaced where the index pointed
  m.SetAllAbInfo({entry("c.u3d", 5)});
  EXPECT_EQ(m.GetABInfo("a.u3d"), nullptr);
  m.Add(entry("c.u3d", 6));  // the first write after a replacement
  // Had Add missed the c.u3d of the new list, it would have appended a second entry and the count
  // would be 2.
  EXPECT_EQ(m.Count(), 1);
  EXPECT_EQ(m.GetABInfo("C.u3d")->crc32, 6u);
  m.Clear();
  EXPECT_EQ(m.GetABInfo("c.u3d"), nullptr);

  // Many small merges: each entry lands at the end and is found.
  for (int i = 0; i < 300; ++i) {
    // A fresh one-entry index per round makes each merge go through the lookup and the append, 300
    // times in a row, so a name index that fell behind the list would show.
    Vantor::Update::FileManifest one;
    one.SetAllAbInfo({entry(("n" + std::to_string(i) + ".u3d").c_str(), static_cast<std::uint32_t>(i))});
    m.AppendFileManifest(one);
  }
  ASSERT_EQ(m.Count(), 300);
  for (int i = 0; i < 300; i += 37) {
    // The comparison is by entry object, not by value: the name must lead to exactly position i of
    // the list. The step of 37 samples positions 0, 37 and so on up to 296.
    EXPECT_EQ(m.GetABInfo("n" + std::to_string(i) + ".u3d"), m.allAbInfo()[static_cast<std::size_t>(i)]);
  }
}

TEST_F(ManifestTest, DependencyWalksArePostOrderAndSurviveCycles) {
  BuiltIn({E("a.u3d", 1, 0, {"b.u3d", "c.u3d"}), E("b.u3d", 2, 0, {"c.u3d"}), E("c.u3d", 3),
           E("x.u3d", 4, 0, {"y.u3d"}), E("y.u3d", 5, 0, {"z.u3d"}), E("z.u3d", 6, 0, {"x.u3d"})},
          1);
  ManifestManager::LoadFileManifest({});
  auto m = ManifestManager::fileManifest;
  // The walk from a enters b first, and b needs c, so c is listed, then b. When a's own c comes up
  // it is already listed. The bundle asked for is not part of its own result.
  EXPECT_EQ(m->GetAllDependencies("a.u3d"), (std::vector<std::string>{"c.u3d", "b.u3d"}));
  // From x the walk goes to y and z. There z points back to x, which was already visited, so the
  // walk turns round and lists z, then y.
  EXPECT_EQ(m->GetAllDependencies("x.u3d"), (std::vector<std::string>{"z.u3d", "y.u3d"}));
  EXPECT_TRUE(m->GetAllDependencies("c.u3d").empty());
  EXPECT_TRUE(ManifestManager::CheckAllDependenciesABIsDone("x.u3d"));  // bands 0: shipped, done
}

TEST_F(ManifestTest, HostileNamesInADownloadedIndexAreDropped) {
  // The second entry has a harmless name but a rooted dependency, and that is enough to drop the
  // whole entry. With the first one refused for its own name, fine.u3d alone remains.
  Updated({E("../../escape.u3d", 1), E("ok.u3d", 2, 0, {"/etc/passwd"}), E("fine.u3d", 3)}, 1);
  BuiltIn({E("fine.u3d", 3)}, 1);
  std::vector<std::string> errors;
  auto sub = engine::Log::Subscribe([&](const engine::LogLine& l) {
    if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
  });
  LoadBoth();
  engine::Log::DispatchPending();
  EXPECT_EQ(ManifestManager::updateFileManifest->Count(), 1);
  EXPECT_EQ(ManifestManager::fileManifest->GetABInfo("../../escape.u3d"), nullptr);
  // Each dropped entry logs one error, in list order, so errors[0] is about the first entry.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("refused the name '../../escape.u3d'"), std::string::npos);
}

TEST_F(ManifestTest, VariantsRankByActiveVariantsThenRegistrationOrder) {
  BuiltIn({E("abc.u3d.sd", 1), E("abc.u3d.hd", 2), E("plain.u3d", 3)}, 1);
  ManifestManager::LoadFileManifest({});
  auto m = ManifestManager::fileManifest;
  // Variants are looked up by base name. In "abc.u3d.sd" the part after ".u3d" is the variant and
  // the rest is the base.
  const auto* variants = m->GetVariants("abc.u3d");
  ASSERT_NE(variants, nullptr);
  EXPECT_EQ((*variants)[0].baseName, "abc.u3d");
  EXPECT_EQ((*variants)[0].variants, "sd");
  EXPECT_EQ(ManifestManager::RemapVariantName("abc.u3d"), "abc.u3d.sd");  // none active: first registered
  // The order of the active list decides: hd is named first and wins, although sd was registered
  // first.
  ManifestManager::SetActiveVariants({"hd", "sd"});
  EXPECT_EQ(ManifestManager::RemapVariantName("abc.u3d"), "abc.u3d.hd");
  // No bundle has the variant ld, so the choice falls back to the first registered one, as with no
  // active variants.
  ManifestManager::SetActiveVariants({"ld"});
  EXPECT_EQ(ManifestManager::RemapVariantName("abc.u3d"), "abc.u3d.sd");
  EXPECT_EQ(ManifestManager::RemapVariantName("plain.u3d"), "plain.u3d");
  // A merged update adds its variants after the built-in ones, without duplicates.
  m->AddVariant("abc.u3d.sd");
  m->AddVariant("abc.u3d.xhd");
  // The list is now sd, hd and xhd. Adding sd a second time changed nothing, otherwise the size
  // would be 4.
  EXPECT_EQ(m->GetVariants("abc.u3d")->size(), 3u);
}

TEST_F(ManifestTest, PersistentCopiesAreTrustedOncePerRunAndAFailureSticks) {
  std::uint32_t goodCrc = PersistentBundle("good.u3d", "good");
  PersistentBundle("bad.u3d", "bad");
  // Three cases side by side: a file whose CRC matches, a file whose CRC does not, and an entry
  // without a file.
  BuiltIn({E("good.u3d", goodCrc, 300), E("bad.u3d", 12345, 300), E("missing.u3d", 1, 300)}, 1);
  ManifestManager::LoadFileManifest({});
  auto m = ManifestManager::fileManifest;
  EXPECT_TRUE(m->CheckABIsDone("good.u3d"));
  // The result of the check is kept in the entry's state, which is how later checks in the same
  // run can do without reading the file again.
  EXPECT_EQ(m->GetABInfo("good.u3d")->state, ABInfoState::Success);
  EXPECT_FALSE(m->CheckABIsDone("bad.u3d"));
  EXPECT_FALSE(m->CheckABIsDone("missing.u3d"));
  EXPECT_FALSE(m->CheckABIsDone("unknown.u3d"));

  // The right file arrives on disk: the failed check stays failed for the run.
  auto bad = m->GetABInfo("bad.u3d");
  // The entry now gets the CRC of the file that really is on disk, so a new comparison would pass.
  // The check still fails because it goes by the remembered state.
  bad->crc32 = PersistentBundle("bad.u3d", "bad");
  EXPECT_FALSE(ManifestManager::CheckPersistentCrc(*bad));
  // The downloader's verified result is what clears it.
  bad->state = ABInfoState::Success;
  EXPECT_TRUE(m->CheckABIsDone("bad.u3d"));
}

TEST_F(ManifestTest, RequestCrcCheckDecidesTheBaseOfTheDefaultGroup) {
  std::uint32_t crc = PersistentBundle("p.u3d", "p");
  PersistentBundle("stale.u3d", "old");
  PersistentBundle("unlisted.u3d", "x");
  BuiltIn({E("p.u3d", crc, 300), E("stale.u3d", 1, 300)}, 1);
  ManifestManager::LoadFileManifest({});
  struct Case {
    const char* name;
    int index;  // the base the request ends on
  };
  // p.u3d matches its entry and stays on base 0, the persistent folder. stale.u3d does not match
  // and moves on to base 1. unlisted.u3d has no entry to be compared with and stays on 0.
  // nowhere.u3d has no persistent file, so it moves to 1.
  for (Case c : {Case{"p.u3d", 0}, Case{"stale.u3d", 1}, Case{"unlisted.u3d", 0}, Case{"nowhere.u3d", 1}}) {
    CRequest* req = CRequest::Get();
    req->SetRelativeUrl(c.name);
    // The result tells whether a usable base is left, not whether the persistent copy passed, so
    // it is true in all four cases.
    EXPECT_TRUE(UriGroup::CheckRequestCurrentIndexCrc(req)) << c.name;
    EXPECT_EQ(req->index, c.index) << c.name;
    CRequest::Release(req);
  }
  // An update that lists a bundle the merged index lacks (an older update) fails the persistent copy.
  Updated({E("p.u3d", crc, 300), E("only-in-update.u3d", 1, 300)}, 0);
  // The update's number 0 is below the built-in 1, so it is loaded but not merged.
  // only-in-update.u3d is therefore known to updateFileManifest alone.
  ManifestManager::LoadUpdateFileManifest({});
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl("only-in-update.u3d");
  EXPECT_FALSE(ManifestManager::CheckReqCrc(*req));
  CRequest::Release(req);
}

TEST_F(ManifestTest, MarkersRememberStepsPerAppVersionAndIndexCrc) {
  // The CRC 4242 and the app version 1.2.3 from the fixture both end up in the marker names below.
  // The last argument switches on the first-load step, which CheckFirstLoad asks about.
  BuiltIn({E("a.u3d", 1, 300)}, 1, 4242, true);
  ManifestManager::LoadFileManifest({});
  EXPECT_TRUE(ManifestManager::CheckNeedUncompressStreamingAssets());
  ManifestManager::CompleteUncompressStreamingAssets();  // its folder does not exist yet
  // The marker lies in the unpack folder itself, and its folder is created when needed.
  EXPECT_TRUE(fs::exists(fs::path(Vantor::Utils::CUtils::uncompressStreamingAssetsPath()) / "v_1.2.3_4242"));
  EXPECT_FALSE(ManifestManager::CheckNeedUncompressStreamingAssets());
  EXPECT_TRUE(ManifestManager::CheckFirstLoad());
  ManifestManager::FinishFirstLoad();
  EXPECT_FALSE(ManifestManager::CheckFirstLoad());
  // The letter in front keeps the steps apart, so finishing one does not mark another as done.
  EXPECT_TRUE(fs::exists(fs::path(Persistent()) / "f_1.2.3_4242"));
  ManifestManager::FinishBackgroundLoad();
  EXPECT_TRUE(fs::exists(fs::path(Persistent()) / "b_1.2.3_4242"));
  EXPECT_FALSE(ManifestManager::CheckNeedBackgroundLoad());  // extension folders are off
  ManifestManager::FinishExtensionsFolder("ext");
  // An extension folder gets a marker of its own inside that folder, next to its content, so it
  // does not collide with the marker of the app's first load.
  EXPECT_TRUE(fs::exists(fs::path(Persistent()) / "ext" / "f_1.2.3_4242"));

  // A new app version: the unpacking runs again, although "local" still holds the old content.
  Vantor::Loader::ResetForTests();
  // The reset clears memory but not the disk, so v_1.2.3_4242 is still there. The check now wants
  // a marker for 1.2.4 and does not find one, although the index CRC is the same.
  world_->Facts().appVersion = "1.2.4";
  ManifestManager::LoadFileManifest({});
  EXPECT_TRUE(ManifestManager::CheckNeedUncompressStreamingAssets());
}

TEST_F(ManifestTest, StaleFilesAreClearedOnePerFrameAfterAnUpgrade) {
  std::uint32_t same = PersistentBundle("same.u3d", "same");
  PersistentBundle("old1.u3d", "o1");
  PersistentBundle("old2.u3d", "o2");
  BuiltIn({E("same.u3d", same, 300), E("old1.u3d", 111, 300), E("old2.u3d", 222, 300)}, 5);
  // The update's number 4 is below the built-in 5, so it counts as left over from before the
  // upgrade. same.u3d has one CRC in both indexes and must survive. The two old files have
  // different ones.
  Updated({E("same.u3d", same, 300), E("old1.u3d", 1, 300), E("old2.u3d", 2, 300)}, 4);
  LoadBoth();
  std::vector<float> progress;
  int completed = 0;
  ManifestManager::CheckClearCacheFiles([&](LoadingEventArg& e) { progress.push_back(e.progress); },
                                        [&] { ++completed; });
  EXPECT_FALSE(fs::exists(fs::path(Persistent()) / "old1.u3d"));  // first step runs at once
  EXPECT_TRUE(fs::exists(fs::path(Persistent()) / "old2.u3d"));
  // The remaining deletion waits for a frame. That spreads the disk work instead of blocking on
  // all the files at once.
  Frame(0.1);
  EXPECT_FALSE(fs::exists(fs::path(Persistent()) / "old2.u3d"));
  // The last deletion does not finish the job. One more step has to find that nothing is left, and
  // that step reports progress again and calls the completion.
  EXPECT_EQ(completed, 0);
  Frame(0.1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(fs::exists(fs::path(Persistent()) / "same.u3d"));
  ASSERT_EQ(progress.size(), 3u);
  // Progress counts entries looked at, not files deleted. The first step passes over same.u3d and
  // deletes old1.u3d, which makes 2 of 3. The second step and the closing one both report 3 of 3,
  // hence three reports.
  EXPECT_FLOAT_EQ(progress[0], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(progress[2], 1.0f);

  Vantor::Loader::ResetForTests();
  BuiltIn({E("same.u3d", same)}, 5);
  Updated({E("same.u3d", same)}, 5);
  LoadBoth();
  completed = 0;
  // An empty progress callback is allowed. No frame is run before the check, so the completion has
  // to come from inside the call.
  ManifestManager::CheckClearCacheFiles({}, [&] { ++completed; });
  EXPECT_EQ(completed, 1);  // same versions: at once
}

// The index and the manifest manager as scripts use them.
class ManifestScriptTest : public ManifestTest {
 protected:
  // The base set-up registers the loader's classes, so it has to run before the script state
  // starts and scripts look them up.
  void SetUp() override {
    ManifestTest::SetUp();
    script_.emplace();
  }
  // Goes in the reverse order of the set-up: the script state is gone before the base fixture
  // winds down.
  void TearDown() override {
    script_.reset();
    ManifestTest::TearDown();
  }
  void Run(const std::string& code) { script_->Run(code); }
  // Optional because TestScript starts Lua in its constructor. A plain member would be built
  // before SetUp has registered the classes.
  std::optional<TestScript> script_;
};

TEST_F(ManifestScriptTest, ScriptsNeverReachTheEntryListAndMergesStayInBounds) {
  BuiltIn({E("a.u3d", 1), E("b.u3d", 2), E("c.u3d", 3)}, 5);
  Updated({E("b.u3d", 20), E("d.u3d", 4)}, 5);
  LoadBoth();
  // The merge replaces b.u3d and adds d.u3d, so 3 entries become 4. Appending an index to itself
  // reads and writes one list at the same time, which is why the counts are checked after it. At
  // the end m is cleared and filled from u alone, leaving two entries.
  Run(R"lua(
    local M = Vantor.Loader.ManifestManager
    local m, u = M.fileManifest, M.updateFileManifest
    assert(m.Count == 4 and u.Count == 2)
    -- The entry list and the variant names are content data: a script neither reads nor replaces
    -- them, so the name index always describes the list.
    for _, name in ipairs({ "allAbInfo", "allAssetBundlesWithVariant" }) do
      assert(m[name] == nil, name .. " is readable")
      local ok, err = pcall(function() m[name] = { Vantor.Update.ABInfo("x.u3d", 1, 1, 0) } end)
      assert(not ok and err:find("has no field or property '" .. name .. "'", 1, true), err)
    end
    m:AppendFileManifest(u)  -- again: every entry replaced in place
    m:AppendFileManifest(m)  -- itself: nothing changes
    assert(m.Count == 4)
    local fresh = Vantor.Update.FileManifest()
    fresh.appNumVersion = 5
    m:AppendFileManifest(fresh)  -- an empty index adds nothing
    fresh:AppendFileManifest(u)
    fresh:AppendFileManifest(fresh)
    assert(fresh.Count == 2 and fresh:CheckABIsDone("d.u3d") ~= nil)
    m:Clear()
    m:AppendFileManifest(u)
    assert(m.Count == 2)
  )lua");
  EXPECT_EQ(Names(), (std::vector<std::string>{"b.u3d", "d.u3d"}));
  EXPECT_EQ(ManifestManager::fileManifest->GetABInfo("D.U3D"), ManifestManager::updateFileManifest->GetABInfo("d.u3d"));
  // A C++ replacement of the list is indexed anew (and a null entry dropped).
  ManifestManager::fileManifest->SetAllAbInfo({std::make_shared<Vantor::Update::ABInfo>("x.u3d", 1, 1, 0), nullptr});
  // Before the replacement b.u3d and d.u3d stood at positions 0 and 1, and the new list has a
  // single entry. A name index left from the old list would send the merge to a wrong entry or
  // past the end.
  ManifestManager::fileManifest->AppendFileManifest(*ManifestManager::updateFileManifest);
  EXPECT_EQ(Names(), (std::vector<std::string>{"x.u3d", "b.u3d", "d.u3d"}));
}

TEST_F(ManifestScriptTest, ScriptsLoadTheIndexesClearStaleFilesAndCheckRequests) {
  std::uint32_t same = PersistentBundle("same.u3d", "same");
  PersistentBundle("old.u3d", "o");
  BuiltIn({E("same.u3d", same, 300), E("old.u3d", 111, 300)}, 5);
  Updated({E("same.u3d", same, 300), E("old.u3d", 1, 300)}, 4);
  // events is a global on purpose: the second script below runs as a separate chunk and could not
  // see a local. The first clearing step runs inside the call, so old.u3d is already deleted when
  // its request is checked and moves to base 1.
  Run(R"lua(
    local M = Vantor.Loader.ManifestManager
    events = {}
    local function note(text) events[#events + 1] = text end
    M.LoadFileManifest(function() note("built-in " .. M.fileManifest.Count) end)
    M.LoadUpdateFileManifest(function() note("update " .. M.updateFileManifest.appNumVersion) end)
    -- The update is older than the app: its stale files go, one per frame.
    M.CheckClearCacheFiles(function(e) note("cleared " .. e.current .. "/" .. e.total) end,
                           function() note("clear done") end)

    local C = Vantor.Update.CrcCheck
    local function request(name)
      local r = Vantor.Loader.CRequest()
      r.relativeUrl = name
      return r
    end
    local same, old = request("same.u3d"), request("old.u3d")
    assert(C.CheckUriCrc(same) == true and same.index == 0)  -- the persistent copy serves it
    assert(C.CheckUriCrc(old) == true and old.index == 1)    -- moved on to the unpacked content
    assert(C.CheckUriCrc(old) == false and old.index == 1)   -- no base after that
    assert(C.CheckUriCrc(request("http://cdn.invalid/x.u3d")) == true)
  )lua");
  // The clearing needs fewer frames than this. The spare ones would bring out an extra progress
  // report or a second completion.
  for (int i = 0; i < 4; ++i) Frame(0.1);
  // The two equal progress lines are expected. One step passes over same.u3d and deletes old.u3d,
  // reaching 2 of 2, and the closing step reports 2 of 2 once more before the completion.
  Run(R"lua(
    local want = { "built-in 2", "update 4", "cleared 2/2", "cleared 2/2", "clear done" }
    assert(table.concat(events, "; ") == table.concat(want, "; "), table.concat(events, "; "))
  )lua");
  EXPECT_FALSE(fs::exists(fs::path(Persistent()) / "old.u3d"));
  EXPECT_TRUE(fs::exists(fs::path(Persistent()) / "same.u3d"));
}

}  // namespace
}  // namespace loader_test
