// The start-up sequence's branches, end to end on the client's main job: cold and warm starts, no
// built-in index with and without an expansion file (Wi-Fi, mobile data with a known or unknown length),
// the device description and the start-up that stops with its text.
#include "boot/app_data_decomper.h"
#include "boot/break_point_download.h"
#include "engine/core/device_display.h"
#include "engine/ui/ui_snapshot.h"
#include "javaside/napi.h"
#include "startup_fixture.h"

namespace startup_test {
namespace {

constexpr const char* kMain = "print('main ran'); os.exit(7)";
constexpr int kMainRan = 7;

class StartupBranchTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    WriteScript("main", kMain);
    WriteTable("greeting=Hello\nfirst_disk_full=Disk full\n");
  }
  void UseMobileData() {
    options_.facts = [](engine::AppFacts& facts) {
      facts.reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    };
  }
  // The expansion file as the plug-in names it for the test package.
  fs::path ObbFile() const {
    return Data() / "external" / "Android" / "obb" / options_.package.identifier /
           ("main.1." + options_.package.identifier + ".obb");
  }
  void ServeObb(std::size_t bytes) {
    options_.package.releaseUrl = peer_->Url("/obb");
    peer_->SetBody("/obb/main.1." + options_.package.identifier + ".obb", std::string(bytes, 'x'));
  }
};

TEST_F(StartupBranchTest, ColdStartPlaysTheMovieSetsTheLanguageAndRunsMain) {
  WriteIndex();
  Start();
  EXPECT_EQ(RunToEnd(), kMainRan);
  EXPECT_EQ(session_->World().Prefs().GetInt(LoadingFirst::kMovieFinishedKey), 1);
  EXPECT_EQ(session_->World().System<engine::DeviceDisplay>().SleepTimeout(), engine::DeviceDisplay::kNeverSleep);
  const auto played = javaside::JavaRuntime::Current().Calls().To(javaside::Napi::kName, "playMovie");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].args[0].AsString(), "loc_cg_civilization.mp4");
  EXPECT_EQ(Vantor::Localization::Get("greeting"), "Hello");
  const auto funnel = Funnel();
  EXPECT_TRUE(InOrder(funnel, {"INIT", "ManifestReadStarted ", "StartCG ", "EndCG ", "CheckExtractStarted",
                               "BeginScene"}))
      << ::testing::PrintToString(funnel);
}

TEST_F(StartupBranchTest, WarmStartPlaysNoMovie) {
  WriteIndex();
  Start();
  session_->World().Prefs().SetInt(LoadingFirst::kMovieFinishedKey, 1);
  EXPECT_EQ(RunToEnd(), kMainRan);
  EXPECT_TRUE(javaside::JavaRuntime::Current().Calls().To(javaside::Napi::kName, "playMovie").empty());
  const auto funnel = Funnel();
  EXPECT_EQ(std::count(funnel.begin(), funnel.end(), "StartCG "), 0);
  EXPECT_TRUE(InOrder(funnel, {"ManifestReadStarted ", "CheckExtractStarted", "BeginScene"}))
      << ::testing::PrintToString(funnel);
}

// Without a built-in index, start-up never reaches the script host: each branch ends with its text.
TEST_F(StartupBranchTest, NoIndexBranchesStopWithTheirText) {
  struct Case {
    const char* name;
    bool obbInstalled;
    bool mobileData;
    std::optional<std::size_t> served;  // the expansion file's size on the content host; none: missing
    const char* text;                   // which text start-up stops with
    std::vector<std::string> funnel;
  };
  const LoadingFirst defaults;
  const std::vector<Case> cases = {
      {"expansion file present", true, false, std::nullopt, "obb_error_tips", {"OBBExist"}},
      {"Wi-Fi, download succeeds", false, false, 2048, "need_restart_tips",
       {"OBBNotExist", "Click2DownOBB", "OBBDownCompleted"}},
      {"Wi-Fi, download fails", false, false, std::nullopt, "net_connect_error",
       {"OBBNotExist", "Click2DownOBB", "OBBDownCompleted"}},
      {"mobile data, length 0", false, true, std::nullopt, "net_connect_error", {"OBBNotExist"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.obbInstalled) {
      fs::create_directories(ObbFile().parent_path());
      std::ofstream(ObbFile()) << "obb";
    }
    if (c.mobileData) UseMobileData();
    options_.package.releaseUrl = peer_->Url("/obb");
    if (c.served) ServeObb(*c.served);
    Start();
    EXPECT_EQ(RunToEnd(), 1);
    const std::string expected = std::string(c.text) == "obb_error_tips"      ? defaults.obb_error_tips
                                 : std::string(c.text) == "need_restart_tips" ? defaults.need_restart_tips
                                                                              : defaults.net_connect_error;
    EXPECT_EQ(session_->StopText(), expected);
    ASSERT_NE(First(), nullptr);
    ASSERT_FALSE(First()->Popups().empty());
    EXPECT_EQ(First()->Popups().back().text, expected);
    EXPECT_EQ(Vantor::PLua::instance(), nullptr) << "no script host";
    // For people to look at: VANTOR_STARTUP_PICTURES=FOLDER writes the stopped screen of each row.
    if (const char* pictures = std::getenv("VANTOR_STARTUP_PICTURES")) {
      std::string error;
      EXPECT_TRUE(engine::UISnapshot::Save(session_->World(), std::string(pictures) + "/" + c.name + ".png", error))
          << error;
    }
    if (c.served && std::string(c.text) == "need_restart_tips") {
      EXPECT_EQ(fs::file_size(ObbFile()), *c.served);
    }
    const auto funnel = Funnel();
    EXPECT_TRUE(InOrder(funnel, c.funnel)) << ::testing::PrintToString(funnel);
  }
}

// On mobile data the player is asked first, with the size in MiB rounded up; the button downloads.
TEST_F(StartupBranchTest, MobileDataAsksWithTheSizeThenDownloadsOnTheButton) {
  struct Case {
    std::size_t bytes;
    const char* shown;
  };
  for (const Case& c : {Case{5'000'000, "5"}, Case{1'048'576, "1"}}) {
    SCOPED_TRACE(c.bytes);
    TearDown();
    SetUp();
    UseMobileData();
    ServeObb(c.bytes);
    Start();
    ASSERT_TRUE(StepUntil([this] { return First() != nullptr && !First()->Popups().empty(); }));
    const StartupPopup asked = First()->Popups().back();
    const std::string tips = LoadingFirst().need_download_tips;
    EXPECT_EQ(asked.text, tips.substr(0, tips.find("{0}")) + c.shown + tips.substr(tips.find("{0}") + 3));
    EXPECT_EQ(asked.button, "确定");
    EXPECT_FALSE(First()->StoppedText()) << "start-up waits for the player";
    asked.onClick();
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(session_->StopText(), LoadingFirst().need_restart_tips);
    EXPECT_EQ(fs::file_size(ObbFile()), c.bytes);
  }
}

// The app data still to unpack: the free space decides, and without an unpacker the host starts at once.
TEST_F(StartupBranchTest, UnpackBranchesByFreeSpace) {
  struct Case {
    const char* name;
    int freeMb;
    bool withUnpacker;
    std::optional<int> exitCode;  // none: start-up stops with the disk-full text
    bool unpacked;                // the marker is written and the app data is in the unpack folder
    std::vector<std::string> funnel;
  };
  const std::vector<Case> cases = {
      {"300 MB free stops", 300, true, std::nullopt, false, {"CheckExtractStarted", "NotEnoughDisk"}},
      {"301 MB free unpacks", 301, true, kMainRan, true,
       {"CheckExtractStarted", "CheckDiskSucceed", "CheckExtract", "BeginScene"}},
      {"no unpacker: straight to the host", 1, false, kMainRan, false, {"CheckExtractStarted", "BeginScene"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    WriteIndex();
    WriteAppData({{"a.txt", "alpha"}, {"sub/b.txt", "beta"}});
    options_.java = [&c](javaside::JavaRuntimeSettings& java) { java.freeDiskMb = c.freeMb; };
    Start();
    if (!c.withUnpacker) session_->World().DestroyImmediate(First()->GetSceneObject()->GetComponent<Vantor::Update::AppDataDecomper>());
    const std::optional<int> code = RunToEnd();
    if (c.exitCode) {
      EXPECT_EQ(code, c.exitCode);
    } else {
      EXPECT_EQ(code, 1);
      EXPECT_EQ(session_->StopText(), "Disk full");
      EXPECT_EQ(First()->proccess->GetText(), "Disk full") << "the unpacker shows the text";
    }
    const bool marker = fs::exists(Data() / "local" / UnpackMarker());
    EXPECT_EQ(marker, c.unpacked);
    EXPECT_EQ(fs::exists(Data() / "local" / "sub" / "b.txt"), c.unpacked);
    const auto funnel = Funnel();
    EXPECT_TRUE(InOrder(funnel, c.funnel)) << ::testing::PrintToString(funnel);
  }
}

TEST(StartupTexts, MegabytesRoundUp) {
  EXPECT_EQ(DownloadMegabytes(5'000'000), 5);
  EXPECT_EQ(DownloadMegabytes(1'048'576), 1);
  EXPECT_EQ(DownloadMegabytes(1'048'577), 2);
  EXPECT_EQ(DownloadMegabytes(0), 0);
}

TEST_F(StartupBranchTest, TheDeviceDescriptionGoesToTheCrashReporter) {
  WriteIndex();
  options_.facts = [](engine::AppFacts& facts) {
    facts.platformName = "Android";
    facts.deviceModel = "Pixel";
  };
  Start();
  ASSERT_NE(First(), nullptr);
  session_->Step();
  const std::string text = First()->DeviceDescription();
  EXPECT_EQ(text.rfind("platform:Android\r\n udid:", 0), 0u) << text;
  for (const char* piece : {"\r\n deviceName=", ";\r\n date:", "\r\n systemMemorySize=8192;\r\n bundleIdentifier:com.vantor.startuptest",
                            "\r\n internetReachability=ReachableViaLocalAreaNetwork;\r\n deviceModel:Pixel",
                            "\r\n version=1.0.0 engine:"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  // No expansion file at the plug-in's path: an empty obbPath.
  EXPECT_TRUE(text.ends_with("\r\n obbPath=;")) << text;
  EXPECT_EQ(First()->GetObbPath(), ObbFile().string());
}

}  // namespace
}  // namespace startup_test
