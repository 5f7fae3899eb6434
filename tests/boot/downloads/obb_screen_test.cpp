// The expansion-file download screen: attempts, the length check, the stored session and the signed
// progress reports, which the loopback peer receives as form posts.
#include "boot/break_point_download.h"
#include "boot/obb_progress_report.h"
#include "engine/core/scene_object.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "world_fixture.h"

namespace downloads_test {
namespace {

using Vantor::Cryptograph::CryptographHelper;
using vantor::peer::HttpFault;
using vantor::peer::HttpRecord;
using Vantor::Update::BreakPointDownload;
using Vantor::Update::ObbProgressReport;

constexpr const char* kKey = "report-signing-key";
const std::vector<std::string> kFieldOrder = {"udid",     "progress",  "sessionid", "point",
                                              "ext_info", "timestamp", "appid",     "sig"};

class ObbScreenTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    BreakPointDownload::obbPrgUploadUrl = peer_.Url(BreakPointDownload::kReportPath);
    BreakPointDownload::services = {};
    BreakPointDownload::services.deviceId = [] { return std::string("device-1"); };
    BreakPointDownload::services.funnelProgress = [this](int index) { funnel_.push_back(index); };
  }
  void BeforeWorldEnds() override {
    // Reports still on their way must arrive before the peer goes.
    Vantor::Update::BreakpointWebClient::WaitForAllThreads(10s);
  }

  BreakPointDownload& Screen() {
    auto* screen = world_->CreateObject("obb")->AddComponent<BreakPointDownload>();
    screen->appkey = kKey;
    Frame();  // Start: the session opens
    return *screen;
  }
  std::string SavePath() const { return (Root() / "obb" / "main.obb").string(); }

  // The reports the peer received once every post has arrived, by point (each post travels on its own,
  // so they may arrive in any order).
  std::vector<HttpRecord> Reports() {
    EXPECT_TRUE(Vantor::Update::BreakpointWebClient::WaitForAllThreads(10s));
    EXPECT_TRUE(peer_.WaitForIdle(10s));
    auto reports = peer_.RequestsTo(BreakPointDownload::kReportPath);
    std::stable_sort(reports.begin(), reports.end(), [](const HttpRecord& a, const HttpRecord& b) {
      return std::stoi(Field(a, "point")) < std::stoi(Field(b, "point"));
    });
    return reports;
  }
  static std::string Field(const HttpRecord& r, const char* name) {
    const auto* f = r.Field(name);
    return f ? f->value : "<missing>";
  }
  static void ExpectSigned(const HttpRecord& r) {
    std::vector<std::string> names;
    for (const auto& f : r.fields) names.push_back(f.name);
    EXPECT_EQ(names, kFieldOrder);
    const std::string signedText = std::string(kKey) + Field(r, "appid") + Field(r, "ext_info") + Field(r, "point") +
                                   Field(r, "progress") + Field(r, "sessionid") + Field(r, "timestamp") +
                                   Field(r, "udid");
    EXPECT_EQ(Field(r, "sig"), CryptographHelper::Md5String(signedText));
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(Field(r, "udid"), "device-1");
    EXPECT_EQ(Field(r, "appid"), "7b41c09e5fa2d3861e0c7f59a4b28d63");
    EXPECT_EQ(Field(r, "ext_info"), "");
  }

  std::vector<int> funnel_;
};

TEST(ObbProgressReportTest, FieldsAndSignature) {
  ObbProgressReport report;
  report.udid = "u";
  report.progress = "0";
  report.sessionid = "s";
  report.point = 0;
  report.timestamp = 1700000000;
  report.appid = "a";
  // md5("k" + "a" + "" + "0" + "0" + "s" + "1700000000" + "u")
  EXPECT_EQ(report.CreateSign("k"), "83c3e5440f7b6b06a32c61d01be50513");
  const auto form = report.Form("k");
  ASSERT_EQ(form.size(), kFieldOrder.size());
  for (std::size_t i = 0; i < form.size(); ++i) EXPECT_EQ(form[i].first, kFieldOrder[i]);
  EXPECT_EQ(form[5].second, "1700000000");
  EXPECT_EQ(Vantor::Update::FormatF2(39.9), "39.90");
}

TEST(ObbFunnelTest, EachTenthIsSentOnceBelowTheLast) {
  struct Case {
    int current;
    float percent;
    int expected;
  };
  const std::vector<Case> cases = {
      {-1, 5.0f, -1}, {-1, 10.0f, 0}, {-1, 39.9f, 2}, {2, 39.9f, -1}, {2, 40.0f, 3}, {8, 99.9f, -1}, {8, 100.0f, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BreakPointDownload::NextFunnelIndex(c.current, c.percent), c.expected) << c.current << " " << c.percent;
  }
}

TEST_F(ObbScreenTest, ASuccessfulDownloadClosesItsSessionWithOneLastReport) {
  const std::string body = RandomBytes(300000, 21);
  peer_.SetBody("/obb/main.obb", body);
  HttpFault noHead;  // the expansion file's host signs its URLs for GET
  noHead.status = 403;
  noHead.method = "HEAD";
  peer_.SetFault("/obb/main.obb", noHead);
  BreakPointDownload& screen = Screen();
  const std::string session = screen.sessionid();
  EXPECT_EQ(session.size(), 32u);
  EXPECT_EQ(world_->Prefs().GetString("obb_sessionid"), session);
  EXPECT_TRUE(screen.Display().sliderShown);

  screen.BeginLoad(peer_.Url("/obb/main.obb"), SavePath());
  EXPECT_TRUE(screen.KeepWaiting());
  ASSERT_TRUE(FramesUntil([&] { return !screen.KeepWaiting(); }));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(screen.errorMsg(), std::optional<std::string>(""));
  EXPECT_EQ(screen.loadedTimes(), 1);
  EXPECT_TRUE(ReadFile(SavePath()) == body);
  EXPECT_EQ(BlockRangesAsked(peer_, "/obb/main.obb"), (std::vector<std::string>{"bytes=0-150000", "bytes=150001-299999"}));
  EXPECT_EQ(screen.GetUrlLength(peer_.Url("/obb/main.obb")), 300000);
  EXPECT_FLOAT_EQ(screen.Display().slider, 1.0f);
  EXPECT_TRUE(screen.Display().tips.starts_with(" 0.00m/0.00m  ")) << screen.Display().tips;
  EXPECT_TRUE(screen.Display().tips.ends_with("kb/s")) << screen.Display().tips;
  EXPECT_EQ(world_->Prefs().GetString("obb_sessionid"), "");
  EXPECT_EQ(screen.sessionid(), "");

  const auto reports = Reports();
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(Field(reports.front(), "progress"), "0");
  EXPECT_EQ(Field(reports.back(), "progress"), "100");
  int hundreds = 0;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    ExpectSigned(reports[i]);
    EXPECT_EQ(Field(reports[i], "sessionid"), session);
    EXPECT_EQ(Field(reports[i], "point"), std::to_string(i));
    hundreds += Field(reports[i], "progress") == "100";
  }
  EXPECT_EQ(hundreds, 1);
}

TEST_F(ObbScreenTest, ProgressIsReportedEveryFiveSecondsWithTheFunnelTenths) {
  const std::string body = RandomBytes(200000, 22);
  peer_.SetBody("/obb/main.obb", body);
  HttpFault half;
  half.rangedOnly = true;
  half.stallAfter = 50000;  // each of the two blocks stops at half its range
  half.chunkBytes = 5000;
  peer_.SetFault("/obb/main.obb", half);
  BreakPointDownload& screen = Screen();
  screen.BeginLoad(peer_.Url("/obb/main.obb"), SavePath());
  ASSERT_TRUE(peer_.WaitForStalled(2, 10s));
  // No frame runs meanwhile, so the funnel sees only the tenth reached at the stall.
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (screen.percent() < 50.0f && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(screen.percent(), 50.0f);
  for (int second = 0; second < 6; ++second) world_->RunFrame(1.0);
  EXPECT_EQ(funnel_, std::vector<int>{4});
  peer_.ClearFaults();
  peer_.ReleaseStalls();
  ASSERT_TRUE(FramesUntil([&] { return !screen.KeepWaiting(); }));

  const auto reports = Reports();
  std::vector<std::string> progress;
  for (const auto& r : reports) {
    ExpectSigned(r);
    progress.push_back(Field(r, "progress"));
  }
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(), "0");
  EXPECT_NE(std::find(progress.begin(), progress.end(), "50.00"), progress.end());
  EXPECT_EQ(progress.back(), "100");
}

TEST_F(ObbScreenTest, SixFailedAttemptsKeepTheErrorAndTheSessionAndNeverReportOneHundred) {
  HttpFault broken;
  broken.status = 500;
  peer_.SetFault("/obb/main.obb", broken);
  BreakPointDownload& screen = Screen();
  const std::string session = screen.sessionid();
  screen.BeginLoad(peer_.Url("/obb/main.obb"), SavePath());
  ASSERT_TRUE(FramesUntil([&] { return !screen.KeepWaiting(); }));
  Frame();
  EXPECT_EQ(screen.loadedTimes(), 6);
  EXPECT_EQ(RangesAsked(peer_, "/obb/main.obb"), std::vector<std::string>(6, ""));  // six failed length requests
  const std::string error = "response error code = 500,url=" + peer_.Url("/obb/main.obb");
  EXPECT_EQ(screen.errorMsg(), std::optional<std::string>(error));
  EXPECT_EQ(screen.Display().tips, error);
  EXPECT_EQ(world_->Prefs().GetString("obb_sessionid"), session);
  for (const auto& r : Reports()) EXPECT_NE(Field(r, "progress"), "100");
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(ObbScreenTest, AnEmptyDownloadDoesNotCount) {
  peer_.SetBody("/obb/main.obb", "");
  BreakPointDownload& screen = Screen();
  screen.BeginLoad(peer_.Url("/obb/main.obb"), SavePath());
  ASSERT_TRUE(FramesUntil([&] { return !screen.KeepWaiting(); }));
  EXPECT_EQ(screen.loadedTimes(), 6);
  EXPECT_EQ(screen.errorMsg(), std::optional<std::string>("expansion file length check failed: 0 bytes, announced 0"));
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(ObbScreenTest, ARestartKeepsTheStoredSessionAndCountsPointsFromZero) {
  world_->Prefs().SetString("obb_sessionid", "0123456789abcdef0123456789abcdef");
  peer_.SetBody("/obb/main.obb", RandomBytes(1000, 23));
  BreakPointDownload& screen = Screen();
  EXPECT_EQ(screen.sessionid(), "0123456789abcdef0123456789abcdef");
  screen.BeginLoad(peer_.Url("/obb/main.obb"), SavePath());
  ASSERT_TRUE(FramesUntil([&] { return !screen.KeepWaiting(); }));
  const auto reports = Reports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(Field(reports.front(), "sessionid"), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(Field(reports.front(), "point"), "0");
}

TEST_F(ObbScreenTest, DestroyingTheScreenCancelsItsDownload) {
  peer_.SetBody("/obb/main.obb", RandomBytes(100000, 24));
  HttpFault hold;
  hold.rangedOnly = true;
  hold.stallAfter = 1000;
  peer_.SetFault("/obb/main.obb", hold);
  BreakPointDownload& screen = Screen();
  screen.BeginLoad(peer_.Url("/obb/main.obb"), SavePath());
  ASSERT_TRUE(peer_.WaitForStalled(2, 10s));
  world_->DestroyImmediate(screen.GetSceneObject());
  peer_.ReleaseStalls();
  ASSERT_TRUE(Vantor::Update::BreakpointWebClient::WaitForAllThreads(10s));
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(ObbScreenTest, TheCloseButtonQuitsAndShowsTheCloseText) {
  BreakPointDownload& screen = Screen();
  screen.errorTips = "no network";
  screen.ShowCloseBtn();
  EXPECT_TRUE(screen.Display().closeButtonShown);
  EXPECT_FALSE(screen.Display().sliderShown);
  EXPECT_EQ(screen.Display().content, "no network");
  screen.OnCloseButtonClick();
  EXPECT_TRUE(world_->QuitRequested());
}

}  // namespace
}  // namespace downloads_test
