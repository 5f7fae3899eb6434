// AppDataDecomper in the test's own World: the count check, leftovers, damaged and hostile archives,
// the failure text of start-up, an app upgrade over older data.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "test_support/crafted_archive.h"
#include "test_support/log_capture.h"
#include "test_support/script_runner.h"
#include "unpack_fixture.h"

namespace unpack_test {
namespace {

using vantor_test::LogCapture;
using vantor_test::ReadFile;
using vantor_test::WriteFile;

// Each case repacks the same 12 files and swaps only the count text, then runs a new unpacker in
// the same World. Completing cases must unpack once and write the marker; failing ones must use up
// their unpacks and stop with a matching error.
TEST_F(UnpackTest, TheCountFileDecidesWhetherTheUnpackCompletes) {
  const Files files = MakeAppData(12, 1);
  struct Case {
    const char* label;
    std::optional<std::string> countText;  // nullopt: no count file
    bool completes;
    const char* inError;
  };
  // The count is a minimum, not an exact match: 12 files satisfy 12 and 11 but not 13. White space
  // around the number is accepted, as " 11\n" shows.
  const std::vector<Case> cases = {
      {"count N with N files", "12", true, ""},
      {"count below the files", " 11\n", true, ""},
      {"N-1 files for a count of N", "13", false, "the archive gave 12 files of 13"},
      {"no count file", std::nullopt, false, "seven_zip_info.txt' is missing"},
      {"a count file without a number", "twelve", false, "holds no file count"},
      {"a negative count", "-1", false, "holds no file count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Package(files);
    // Package has just written a correct count file, so it goes first; otherwise the nullopt case
    // would still find one.
    fs::remove(App() / "seven_zip_info.txt");
    if (c.countText) WriteFile(App() / "seven_zip_info.txt", *c.countText);
    LogCapture log;
    AppDataDecomper* decomper = AddDecomper();
    ASSERT_TRUE(Run(decomper));
    if (c.completes) {
      EXPECT_EQ(completions_, 1);
      EXPECT_TRUE(HasMarker());
      EXPECT_FALSE(decomper->IsEnabled());
      EXPECT_EQ(decomper->unpackCount(), 1);
      EXPECT_EQ(slider_->GetValue(), 1.0f);
      // rfind with position 0 is a prefix test; the seconds that follow differ from run to run.
      EXPECT_EQ(label_->GetText().rfind("Done in ", 0), 0u) << label_->GetText();
      Files unpacked = ReadTree(Local());
      // The marker lies in the same folder as the unpacked data, named from the version "1.0", so
      // it is taken out before the trees are compared.
      unpacked.erase("v_1.0_0");
      EXPECT_TRUE(unpacked == files) << "the unpacked tree differs";
      // Reading countText is sound here because both completing cases have one. " 11\n" gives the
      // target 11 while the current number stays 12.
      const std::string target = c.countText->find("11") != std::string::npos ? "11" : "12";
      EXPECT_EQ(log.Count(engine::LogLevel::Info, "[Log][sys_cs] target num is " + target + " and current num is 12"), 1);
    } else {
      EXPECT_EQ(completions_, 0);
      EXPECT_FALSE(HasMarker());
      // A stopped unpacker stays enabled, so Run ended on stopError here and not on the disabling
      // that marks completion.
      EXPECT_TRUE(decomper->IsEnabled());
      EXPECT_EQ(decomper->unpackCount(), AppDataDecomper::kMaxUnpacksPerRun) << "not exactly one more unpack";
      ASSERT_TRUE(decomper->stopError());
      EXPECT_NE(decomper->stopError()->find(c.inError), std::string::npos) << *decomper->stopError();
      EXPECT_FALSE(decomper->isDiskFull());
      EXPECT_EQ(label_->GetText(), *decomper->stopError());
      // One warning and one error together show the sequence: the first failure is logged and
      // retried, the second stops start-up.
      EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "AppDataDecomper: the unpack failed, unpacking again: "), 1);
      EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "AppDataDecomper: start-up stopped"), 1);
    }
    // The slider stays within the copy's 5% in step 1 and reaches 1 only when done.
    for (const Seen& seen : sliderSeen_) {
      if (seen.step == AppDataDecomper::kStepCopying) {
        EXPECT_LE(seen.slider, 0.05f);
      }
      // In a completing case the last frame is already back at the idle step with the slider at 1,
      // so idle frames are exempt there. A failing case must stay below 1 in every frame.
      if (seen.step != AppDataDecomper::kStepIdle || !c.completes) {
        EXPECT_LT(seen.slider, 1.0f);
      }
    }
    // A failed unpacker is still enabled, and the next case runs frames in this same World, so it
    // has to be gone by then.
    world_->DestroyImmediate(decomper->GetSceneObject());
  }
}

TEST_F(UnpackTest, LeftoversOfAnInterruptedUnpackAreDeletedFirst) {
  const Files files = MakeAppData(6, 2);
  Package(files);
  WriteFile(Local() / "v_1.0_0", "");  // a marker cannot stay through a new unpack
  WriteFile(Local() / "stale/old.u3d", "from an interrupted run");
  // This is the name MakeAppData gives file 0 for seed 2, so the leftover sits exactly where the
  // archive puts a whole file.
  WriteFile(Local() / (Vantor::Utils::CUtils::platformFloder() + "/b2_0.u3d"), "half written");
  AppDataDecomper* decomper = AddDecomper();
  ASSERT_TRUE(Run(decomper));
  EXPECT_EQ(completions_, 1);
  EXPECT_TRUE(fs::is_directory(Local() / "stale")) << "folders stay";
  // ReadTree lists regular files only, so the emptied "stale" folder does not disturb the
  // comparison.
  Files unpacked = ReadTree(Local());
  unpacked.erase("v_1.0_0");
  EXPECT_TRUE(unpacked == files) << "leftovers survived";
}

TEST_F(UnpackTest, DamagedAndHostileArchivesStopWithNothingWrittenOutside) {
  const fs::path outside = world_.Root() / "outside";
  fs::create_directories(outside);
  Files files = MakeAppData(4, 3);
  // A run of 64 equal letters is easy to find in the stored archive and gives the offset of this
  // file's data.
  const std::string marker(64, 'm');
  files["config/plain.txt"] = marker + std::string(2000, 'p');
  Package(files, 0);  // stored: the damaged case finds the file's bytes in the archive
  std::string stored = ReadFile(App() / "pkg.7z");
  const std::size_t at = stored.find(marker);
  ASSERT_NE(at, std::string::npos);
  std::string badCrc = stored;
  // Turns one 'm' (0x6D) into 'M' (0x4D). Lengths and headers stay as they were, so only the
  // checksum of the content can fail.
  badCrc[at + 10] ^= 0x20;
  using vantor_test::ArchiveFormat;
  using vantor_test::CraftedEntry;
  struct Case {
    const char* label;
    std::optional<std::string> archive;  // nullopt: none in the package
    const char* inError;
  };
  // The 7z format keeps its file index at the end, so half an archive has lost it. These cases
  // expect code 2 for that and code 3 for entries refused because of their name or type.
  const std::vector<Case> cases = {
      {"bad CRC", badCrc, "bad CRC"},
      {"cut short", stored.substr(0, stored.size() / 2), "Decode7z failed (2)"},
      {"dot-dot name",
       vantor_test::CraftArchive(ArchiveFormat::SevenZip, {{CraftedEntry::File, "../../outside/x.u3d", "evil"}}),
       "Decode7z failed (3)"},
      {"absolute name",
       vantor_test::CraftArchive(ArchiveFormat::SevenZip, {{CraftedEntry::File, outside.string() + "/abs.u3d", "evil"}}),
       "Decode7z failed (3)"},
      {"symlink and a file through it",
       vantor_test::CraftArchive(ArchiveFormat::SevenZip, {{CraftedEntry::Symlink, "lnk", outside.string()},
                                                           {CraftedEntry::File, "lnk/x.u3d", "evil"}}),
       "Decode7z failed (3)"},
      {"no archive", std::nullopt, "pkg.7z' cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(App() / "pkg.7z");
    if (c.archive) WriteFile(App() / "pkg.7z", *c.archive);
    AppDataDecomper* decomper = AddDecomper();
    ASSERT_TRUE(Run(decomper));
    EXPECT_EQ(completions_, 0);
    EXPECT_FALSE(HasMarker());
    EXPECT_EQ(decomper->unpackCount(), AppDataDecomper::kMaxUnpacksPerRun);
    ASSERT_TRUE(decomper->stopError());
    EXPECT_NE(decomper->stopError()->find(c.inError), std::string::npos) << *decomper->stopError();
    EXPECT_TRUE(ReadTree(outside).empty()) << "written outside";
    // symlink_status looks at the link itself; plain exists would follow it and miss a link whose
    // target is absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Local() / "lnk"))) << "a link was made";
    EXPECT_EQ(ReadTree(Local()).count("config/plain.txt"), 0u) << "the damaged file was written";
    world_->DestroyImmediate(decomper->GetSceneObject());
  }
}

namespace failure_text {
// Source captures nothing, so the text lives here, where the test can change it between runs.
// nullopt means no failure, while an empty string is still a failure.
std::optional<std::string> text;
std::optional<std::string> Source() { return text; }
}  // namespace failure_text

TEST_F(UnpackTest, AStartUpFailureTextStopsTheUnpackerEvenWhenEmpty) {
  Package(MakeAppData(3, 4));
  AppDataDecomper::SetErrorMsgSource(&failure_text::Source);
  for (const char* text : {"Not enough room", ""}) {
    SCOPED_TRACE(std::string("text '") + text + "'");
    failure_text::text = text;
    // An unpack begins by deleting leftover files, so this one surviving shows that none began.
    WriteFile(Local() / "kept.u3d", "earlier data");
    AppDataDecomper* decomper = AddDecomper();
    // Gives the label a text of its own, so that the empty failure text also makes a visible
    // change.
    label_->SetText("before");
    decomper->SetEnabled(true);
    // Frames are run by hand, since no unpack is expected to finish or fail and so end Run.
    world_.Frame(5);
    EXPECT_EQ(label_->GetText(), text);
    EXPECT_EQ(decomper->step(), AppDataDecomper::kStepIdle);
    EXPECT_EQ(decomper->unpackCount(), 0);
    EXPECT_EQ(completions_, 0);
    EXPECT_EQ(ReadFile(Local() / "kept.u3d"), "earlier data") << "the unpacker touched the folder";
    world_->DestroyImmediate(decomper->GetSceneObject());
  }
  // Without a text the same scene unpacks.
  failure_text::text.reset();
  AppDataDecomper* decomper = AddDecomper();
  ASSERT_TRUE(Run(decomper));
  EXPECT_EQ(completions_, 1);
}

TEST_F(UnpackTest, AnAppUpgradeUnpacksItsOwnDataOverTheOlderOne) {
  const Files v1 = MakeAppData(8, 5);
  Package(v1);
  ASSERT_TRUE(Run(AddDecomper()));
  ASSERT_TRUE(HasMarker());
  // The upgraded app: a new version text, so a new marker name; its archive drops and changes files.
  world_.Reopen();
  world_->Facts().appVersion = "2.0";
  Vantor::Loader::ResetForTests();  // the marker paths are kept per run
  Vantor::Localization::Load(Vantor::ToBytes(kTexts));
  // The folder still holds v_1.0_0 at this point, but version 2.0 looks for v_2.0_0.
  EXPECT_FALSE(HasMarker()) << "v1's marker counted for v2";
  const Files v2 = MakeAppData(5, 6);
  // Seed 6 names its files b6_*, so none overwrites a b5_* file of v1. The exact match below
  // therefore needs the old files deleted, not just replaced.
  Package(v2);
  ASSERT_TRUE(Run(AddDecomper()));
  // AddDecomper sets the counter back to 0, so this counts the second unpack alone.
  EXPECT_EQ(completions_, 1);
  EXPECT_TRUE(HasMarker());
  Files unpacked = ReadTree(Local());
  EXPECT_EQ(unpacked.count("v_1.0_0"), 0u) << "the old marker stayed";
  unpacked.erase("v_2.0_0");
  EXPECT_TRUE(unpacked == v2) << "stale v1 files stayed, or v2 files are missing";
}

TEST_F(UnpackTest, ScriptsReadTheUnpackersState) {
  Package(MakeAppData(2, 7));
  AppDataDecomper* decomper = AddDecomper();
  ASSERT_TRUE(Run(decomper));
  vantor_test::ScriptRunner lua;
  lua.Start();
  lua.Server().SetGlobalValue("d", decomper);
  // The script runs after the unpack has finished, so it reads final values, and its new pkgName
  // is only stored, not used.
  lua.Run(
      "step, total, current, name, tips, folder = d.step, d.jarTotal, d.jarCurrent, d.pkgName, d.tips2,\n"
      "  d.persistentDataPath\n"
      "d.pkgName = 'other.7z'\n");
  EXPECT_EQ(lua.Server().GetGlobal("step").AsNumber(), AppDataDecomper::kStepIdle);
  EXPECT_EQ(lua.Server().GetGlobal("total").AsNumber(), static_cast<double>(fs::file_size(App() / "pkg.7z")));
  // jarTotal is the archive's size in bytes, and jarCurrent has reached it once the copy is done.
  EXPECT_EQ(lua.Server().GetGlobal("current").AsNumber(), lua.Server().GetGlobal("total").AsNumber());
  EXPECT_EQ(lua.Server().GetGlobal("name").AsString(), "pkg.7z");
  EXPECT_EQ(lua.Server().GetGlobal("tips").AsString(), "Unpacking");  // the table trims its values
  EXPECT_EQ(lua.Server().GetGlobal("folder").AsString(), Local().string());
  EXPECT_EQ(decomper->pkgName, "other.7z");
  EXPECT_NE(lua.Fails("d.step = 1"), "") << "the polled step is not the scripts' to write";
}

}  // namespace
}  // namespace unpack_test
