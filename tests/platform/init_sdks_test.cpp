// InitSDKS: every service started once, in its order, and what each leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "http_peers.h"
#include "javaside/analytics_sdk.h"
#include "javaside/attribution_sdk.h"
#include "javaside/crash_report_sdk.h"
#include "javaside/http_dns_resolver.h"
#include "javaside/tpush_plugin.h"
#include "loader/http_dns.h"
#include "platform/jpush_manager.h"
#include "platform/native_extension.h"
#include "platform/platform_config.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

using Vantor::Platform::NativeExtension;
using Vantor::Platform::PlatformConfig;

// Sends the statistics reports to a local peer, so that a test can see the INIT report arrive. The
// peer is a member, so it is already listening when the constructor body asks for its port.
class InitSdksTest : public PlatformTest {
 protected:
  InitSdksTest() {
    // The port has to be in the configuration before InitSDKS runs, as the INIT report is sent
    // from there.
    SetConfig([this](PlatformConfig& c) { c.statsPort = stats_.Port(); });
  }
  // Position of the first call of `name` in the log (or the log's size when absent).
  std::size_t FirstCall(const std::vector<std::string>& names, const std::string& name) {
    // find returns the end when the name is absent, so the distance is then names.size(), one past
    // the last valid position.
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }
  StatsPeer stats_;
};

TEST_F(InitSdksTest, ServicesStartInTheirOrder) {
  NativeExtension::instance();
  NativeExtension::InitSDKS();
  // The log is copied here, so calls made later in the test don't shift the positions.
  const std::vector<std::string> names = CallNames();
  const std::vector<std::string> order = {
      "com.vendor.analytics.GameAnalytics.onStart",      // analytics session
      "com.vendor.attribution.Attribution.start",        // attribution
      "com.morvane.vexo.tpush.TPushPlugin.registerPush", // second push channel
      "com.morvane.vexo.NAPI.getSerial",                 // the INIT report reads the device id
      "com.vendor.crashreport.CrashReport.setDebugMode", // crash reports
      "com.vendor.crashreport.CrashReport.initWithAppId",
      "com.vendor.crashreport.CrashReport.setExtrasHandler",
      "com.vendor.httpdns.HttpDnsResolver.getInstance",  // HTTP-DNS
      "com.vendor.httpdns.HttpDnsResolver.init",
      "com.vendor.httpdns.BeaconUserAction.initUserAction",
  };
  std::vector<std::size_t> positions;
  for (const std::string& name : order) {
    positions.push_back(FirstCall(names, name));
    // Needed beside the sort check: a missing last service would get the position names.size(),
    // which still sorts after all the others.
    EXPECT_LT(positions.back(), names.size()) << name << " was not called";
  }
  // Only the first call of each name is compared, so other Java calls may lie between them.
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  // Each service is started once.
  EXPECT_EQ(std::count(names.begin(), names.end(), order[0]), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), order[1]), 1);

  // The first push manager only makes its (empty) notification store; its object carries the SDK binding.
  auto* jpush = Vantor::Platform::JPushManager::instance();
  EXPECT_TRUE(jpush->localMessages().empty());
  EXPECT_NE(World().FindObject("JPushManager"), nullptr);
  // The services are started once, so the objects that belong to them must outlive a scene change.
  for (const char* object : {"Receiver", "TalkingDataHelper", "AdjustHelper", "TPush", "JPushManager"})
    EXPECT_TRUE(World().FindObject(object)->SurvivesSceneLoad()) << object;

  // Started() is empty until the SDK has been started. The assertion on the next line guards the
  // reads through it that follow.
  const auto started = Runtime().FindClass<javaside::AttributionSdk>(javaside::AttributionSdk::kName)->Started();
  ASSERT_TRUE(started.has_value());
  // Compared with the configuration rather than a literal, so the test holds when the configured
  // token changes.
  EXPECT_EQ(started->appToken, PlatformConfig::Get().attributionAppToken);
  EXPECT_EQ(started->environment, "production");
  EXPECT_EQ(started->logLevel, "verbose");
  EXPECT_TRUE(started->sendInBackground);
  EXPECT_TRUE(started->deferredDeeplink);
  EXPECT_EQ(Runtime().FindClass<javaside::AnalyticsSdk>(javaside::AnalyticsSdk::kName)->AppId(),
            PlatformConfig::Get().analyticsAppId);
  EXPECT_EQ(Runtime().FindClass<javaside::CrashReportSdk>(javaside::CrashReportSdk::kName)->AppId(),
            PlatformConfig::Get().crashReportAppIdAndroid);
  // setDebugMode is in the list of calls above, so this shows that it was called with false and
  // not left out.
  EXPECT_FALSE(Runtime().FindClass<javaside::CrashReportSdk>(javaside::CrashReportSdk::kName)->DebugMode());
  EXPECT_TRUE(Runtime().FindClass<javaside::TPushPlugin>("com.morvane.vexo.tpush.TPushPlugin")->Registered());

  // The report travels over HTTP and arrives some frames later, so the test runs frames until the
  // peer has recorded it. The list may only be indexed after that.
  ASSERT_TRUE(FramesUntil([&] { return stats_.Count() == 1; }));
  EXPECT_EQ(StatsPeer::Field(stats_.Posts()[0], "event_id"), "INIT");
  // Components start during a frame, so at least one runs before the helper's start line is looked
  // for.
  Frame();
  EXPECT_TRUE(log_.Contains("AdjustHelper start"));
}

TEST_F(InitSdksTest, TheLoadersHttpDnsFallbackAsksTheResolverAfterInit) {
  // The resolver's answer is prepared before the start, as a list of two addresses separated by a
  // semicolon.
  Runtime().FindClass<javaside::HttpDnsResolver>(javaside::HttpDnsResolver::kName)->SetAnswer("cdn.example",
                                                                                             std::string("10.1.2.3;10.1.2.4"));
  NativeExtension::InitSDKS();
  EXPECT_EQ(Vantor::Loader::HttpDns::GetIp("cdn.example"), "");  // the lookup starts
  SettleJava();
  EXPECT_EQ(Vantor::Loader::HttpDns::GetIp("cdn.example"), "10.1.2.3");
  EXPECT_TRUE(log_.Contains("httpdns=10.1.2.3;10.1.2.4,cdn.example"));
}

TEST_F(InitSdksTest, AJavaFailurePropagatesToTheCaller) {
  // Without a runtime the first service cannot reach Java.
  runtime_.reset();
  // The exception has to leave InitSDKS itself; if a service swallowed it, the caller would take
  // the start for a success.
  EXPECT_THROW(NativeExtension::InitSDKS(), javaside::JavaException);
  // Gives the fixture a runtime again, so that its teardown begins with one as in the other tests.
  runtime_ = std::make_unique<javaside::JavaRuntime>();
}

}  // namespace
}  // namespace platform_test
