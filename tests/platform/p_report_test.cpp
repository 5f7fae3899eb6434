// The pre-login statistics and the start-up funnel, against a loopback statistics endpoint.

#include "platform/p_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "http_peers.h"
#include "javaside/attribution_sdk.h"
#include "platform/analytics.h"
#include "platform/platform_config.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

using Vantor::Platform::Analytics;
using Vantor::Platform::PlatformConfig;
using Vantor::Platform::PReport;

std::vector<std::string> Names(const FormFields& fields) {
  std::vector<std::string> names;
  for (const auto& [name, value] : fields) names.push_back(name);
  return names;
}

// What a statistics server computes: MD5 of the key and the values of every field but "sig", taken by
// name in byte order.
std::string ExpectedSign(const FormFields& fields, const std::string& key) {
  FormFields sorted;
  for (const auto& f : fields)
    if (f.first != "sig") sorted.push_back(f);
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text = key;
  for (const auto& f : sorted) text += f.second;
  return Md5Hex(text);
}

class PReportTest : public PlatformTest {
 protected:
  PReportTest() {
    SetConfig([this](PlatformConfig& c) { c.statsPort = stats_.Port(); });
  }
  const std::string& Key() const { return PlatformConfig::Get().reportAppKey; }
  StatsPeer stats_;
};

TEST_F(PReportTest, TheInitReportCarriesTheDeviceInItsOrderAndIsSigned) {
  PReport::Init();
  ASSERT_TRUE(FramesUntil([&] { return stats_.Count() == 1; }));
  const StatsPeer::Post post = stats_.Posts()[0];
  EXPECT_EQ(post.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(Names(post.fields),
            (std::vector<std::string>{"open_udid", "client_id", "client_ver", "event_id", "device_info", "os", "network",
                                      "mac", "udid", "language", "locale", "timestamp", "appid", "event_sn", "sig"}));
  const FormFields expected = {
      {"open_udid", "0123456789abcdef0123456789abcdef"},
      {"client_id", "kor"},
      {"client_ver", "2.3.4"},
      {"event_id", "INIT"},
      {"device_info", "TestPhone"},
      {"os", "Android OS 12 / API-31"},
      {"network", "WIFI"},
      {"mac", "0242AC110002"},
      {"udid", "0123456789abcdef0123456789abcdef"},  // no IDFA and no IMEI on this device
      {"language", "ko"},
      {"locale", "KR"},
      {"timestamp", "1700000000"},
      {"appid", PlatformConfig::Get().reportAppId},
      {"event_sn", "0"},
  };
  EXPECT_EQ(FormFields(post.fields.begin(), post.fields.end() - 1), expected);
  EXPECT_EQ(StatsPeer::Field(post, "sig"), ExpectedSign(post.fields, Key()));
  for (const auto& [name, value] : post.fields) EXPECT_NE(value, Key()) << name;
}

TEST_F(PReportTest, EventReportsCarryTheirOwnFields) {
  PReport::TrackEvent("TutorialStep", 42, "step info", "ext & more");
  PReport::TrackEvent("Short", 7);
  ASSERT_TRUE(FramesUntil([&] { return stats_.Count() == 2; }));
  const auto posts = stats_.Posts();
  EXPECT_EQ(Names(posts[0].fields), (std::vector<std::string>{"open_udid", "event_id", "client_id", "client_ver",
                                                              "timestamp", "appid", "event_sn", "ext_info",
                                                              "event_info", "sig"}));
  EXPECT_EQ(StatsPeer::Field(posts[0], "event_id"), "TutorialStep");
  EXPECT_EQ(StatsPeer::Field(posts[0], "event_sn"), "42");
  EXPECT_EQ(StatsPeer::Field(posts[0], "ext_info"), "ext & more");
  EXPECT_EQ(StatsPeer::Field(posts[0], "event_info"), "step info");
  EXPECT_EQ(StatsPeer::Field(posts[0], "sig"), ExpectedSign(posts[0].fields, Key()));
  EXPECT_EQ(StatsPeer::Field(posts[1], "ext_info"), "");
  EXPECT_EQ(StatsPeer::Field(posts[1], "event_info"), "");
}

TEST_F(PReportTest, TheSignatureFollowsTheNamesNotTheOrder) {
  SetConfig([](PlatformConfig& c) { c.reportAppKey = "KEY"; });
  EXPECT_EQ(PReport::CreateSign({{"a", "x"}, {"b", "y"}}), Md5Hex("KEYxy"));
  EXPECT_EQ(PReport::CreateSign({{"b", "y"}, {"a", "x"}}), Md5Hex("KEYxy"));
  EXPECT_EQ(PReport::CreateSign({{"b", "x"}, {"a", "y"}}), Md5Hex("KEYyx"));
}

TEST_F(PReportTest, FailedReportsAreSentAgainAfterTheNextSuccess) {
  stats_.FailNext(2);
  PReport::Init();
  now_ += 10;
  PReport::TrackEvent("Tutorial", 42, "info");
  ASSERT_TRUE(FramesUntil([&] { return PReport::failUpEvents().size() == 2; }));
  EXPECT_EQ(PReport::failUpEvents()[0].event_id, "INIT");
  EXPECT_EQ(PReport::failUpEvents()[1].timestamp, "1700000010");

  now_ += 10;
  PReport::TrackEvent("Next", 43);
  ASSERT_TRUE(FramesUntil([&] { return stats_.Count() == 5; }));
  Frame(2);
  const auto posts = stats_.Posts();
  EXPECT_EQ(posts[2].answered, 200);
  EXPECT_EQ(StatsPeer::Field(posts[2], "event_id"), "Next");
  // INIT goes again as a fresh report, the event with the time it was tracked at.
  EXPECT_EQ(StatsPeer::Field(posts[3], "event_id"), "INIT");
  EXPECT_EQ(StatsPeer::Field(posts[3], "timestamp"), "1700000020");
  EXPECT_EQ(StatsPeer::Field(posts[4], "event_id"), "Tutorial");
  EXPECT_EQ(StatsPeer::Field(posts[4], "timestamp"), "1700000010");
  EXPECT_EQ(StatsPeer::Field(posts[4], "event_info"), "info");
  EXPECT_EQ(StatsPeer::Field(posts[4], "sig"), ExpectedSign(posts[4].fields, Key()));
  EXPECT_TRUE(PReport::failUpEvents().empty());
  EXPECT_EQ(stats_.Count(), 5u);
}

TEST_F(PReportTest, AReportThatFailsAgainIsQueuedAgain) {
  stats_.FailEvent("A", 2);
  PReport::TrackEvent("A", 1);
  ASSERT_TRUE(FramesUntil([&] { return PReport::failUpEvents().size() == 1; }));
  PReport::TrackEvent("B", 2);  // succeeds; A goes again and fails again
  ASSERT_TRUE(FramesUntil([&] { return stats_.Count() == 3 && PReport::failUpEvents().size() == 1; }));
  EXPECT_EQ(PReport::failUpEvents()[0].event_id, "A");
  PReport::TrackEvent("C", 3);  // succeeds; A goes through at last
  ASSERT_TRUE(FramesUntil([&] { return stats_.Count() == 5 && PReport::failUpEvents().empty(); }));
  const auto posts = stats_.Posts();
  EXPECT_EQ(StatsPeer::Field(posts[4], "event_id"), "A");
  EXPECT_EQ(posts[4].answered, 200);
}

class AnalyticsTest : public PReportTest {
 protected:
  std::vector<javaside::AttributionSdk::Event> Attribution() {
    return Runtime().FindClass<javaside::AttributionSdk>(javaside::AttributionSdk::kName)->SentEvents();
  }
};

TEST_F(AnalyticsTest, FunnelStepsSendTheirAttributionTokenThenTheirReport) {
  const auto& tokens = PlatformConfig::Get().attributionTokens;
  struct Step {
    void (*call)();
    const std::string* token;
    const char* report;
    const char* index;
  };
  const std::vector<Step> steps = {
      {&Analytics::StartCG, nullptr, "StartCG ", "1000"},
      {&Analytics::ManifestReadStarted, &tokens.ManifestReadStarted, "ManifestReadStarted ", "3000"},
      {&Analytics::OBBNotExist, &tokens.OBBNotExist, "OBBNotExist", "5000"},
      {&Analytics::NotEnoughDisk, &tokens.ExtractNotStarted, "NotEnoughDisk", "11000"},
      {&Analytics::ExtractStarted, &tokens.ExtractStarted, "CheckDiskSucceed", "12000"},
      {&Analytics::Extract7z, nullptr, "Extract7z", "14000"},
      {&Analytics::ExtractCompleted, &tokens.ExtractCompleted, "CheckExtract", "16000"},
      {&Analytics::BeginScene, &tokens.LoadSceneStarted, "BeginScene", "17000"},
  };
  std::size_t reports = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.report);
    const std::size_t before = Attribution().size();
    Calls().Clear();
    step.call();
    ++reports;
    ASSERT_TRUE(FramesUntil([&] { return stats_.Count() == reports; }));
    const StatsPeer::Post post = stats_.Posts().back();
    EXPECT_EQ(StatsPeer::Field(post, "event_id"), step.report);
    EXPECT_EQ(StatsPeer::Field(post, "event_sn"), step.index);
    if (step.token) {
      ASSERT_EQ(Attribution().size(), before + 1);
      EXPECT_EQ(Attribution().back().token, *step.token);
      // The attribution event is sent before the report reads the device id.
      const auto names = CallNames();
      ASSERT_GE(names.size(), 2u);
      EXPECT_EQ(names[0], "com.vendor.attribution.Attribution.trackEvent");
    } else {
      EXPECT_EQ(Attribution().size(), before);
    }
  }
}

TEST_F(AnalyticsTest, DownloadProgressReportsOnlyAtThirtyAndSixtyPercent) {
  for (int p = 0; p <= 8; ++p) Analytics::OBBDownProgress(p);
  ASSERT_TRUE(FramesUntil([&] { return stats_.Count() == 2; }));
  Frame(4);
  const auto posts = stats_.Posts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(StatsPeer::Field(posts[0], "event_id"), "OBBDown30");
  EXPECT_EQ(StatsPeer::Field(posts[0], "event_sn"), "7000");
  EXPECT_EQ(StatsPeer::Field(posts[1], "event_id"), "OBBDown60");
  EXPECT_EQ(StatsPeer::Field(posts[1], "event_sn"), "8000");
  // Every step asks for an attribution event; their tokens are empty, so the SDK sends none.
  EXPECT_EQ(Calls().To("com.vendor.attribution.Attribution", "trackEvent").size(), 9u);
  EXPECT_TRUE(Attribution().empty());
  EXPECT_THROW(Analytics::OBBDownProgress(9), std::out_of_range);
  EXPECT_THROW(Analytics::OBBDownProgress(-1), std::out_of_range);
}

TEST_F(AnalyticsTest, LoadSceneSucceedIsAttributionOnly) {
  Analytics::LoadSceneSucceed();
  Frame(4);
  EXPECT_EQ(stats_.Count(), 0u);
  ASSERT_EQ(Attribution().size(), 1u);
  EXPECT_EQ(Attribution()[0].token, PlatformConfig::Get().attributionTokens.LoadSceneSucceed);
}

}  // namespace
}  // namespace platform_test
