#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "javaside/attribution_sdk.h"
#include "javaside/crash_report_sdk.h"
#include "javaside/http_dns_resolver.h"
#include "javaside/java_names.h"
#include "javaside/napi.h"
#include "javaside/notification_utils.h"
#include "javaside/qrta_sdk_plugin.h"
#include "javaside/tpush_plugin.h"
#include "javaside_test_support.h"

namespace javaside_test {
namespace {

using javaside::JavaArgs;
using javaside::JavaProxy;
using javaside::JavaValue;

constexpr const char* kNapi = "com.morvane.vexo.NAPI";

// A listener that keeps what Java answered and on which thread.
struct Answers {
  std::mutex mutex;
  std::vector<std::string> data;
  std::thread::id thread;
  std::shared_ptr<JavaProxy> Listener() {
    return std::make_shared<JavaProxy>(std::string(javaside::kEventListener), [this](std::string_view, const JavaArgs& a) {
      std::lock_guard lock(mutex);
      data.push_back(a[0].AsString().value_or("<null>"));
      thread = std::this_thread::get_id();
      return JavaValue();
    });
  }
};

class JavaClassesTest : public RuntimeTest {};

TEST_F(JavaClassesTest, NativeApiReportsTheDeviceFacts) {
  auto& rt = Runtime();
  EXPECT_EQ(rt.CallStatic(kNapi, "getSerial", {}).AsString(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(rt.CallStatic(kNapi, "getImei", {}).AsString(), std::nullopt);
  EXPECT_EQ(rt.CallStatic(kNapi, "getMacAddress", {}).AsString(), "02:42:ac:11:00:02");
  EXPECT_EQ(rt.CallStatic(kNapi, "getLanguage", {}).AsString(), "ko");
  EXPECT_EQ(rt.CallStatic(kNapi, "getCountry", {}).AsString(), "KR");
  EXPECT_EQ(rt.CallStatic(kNapi, "getSimOperatorName", {}).AsString(), "");

  EXPECT_FALSE(rt.CallStatic(kNapi, "isExistObb", {}).AsBoolean());
  std::ofstream(folder_ / "main.obb") << "obb";
  EXPECT_TRUE(rt.CallStatic(kNapi, "isExistObb", {}).AsBoolean());
}

TEST_F(JavaClassesTest, FreeDiskSpaceComesFromTheFileSystem) {
  const auto space = std::filesystem::space(folder_);
  const std::int64_t expected = static_cast<std::int64_t>(space.available / (1024 * 1024));
  const std::int64_t reported = Runtime().CallStatic(kNapi, "getDiskFreeSizeMB", {}).AsInt();
  // Other processes may write meanwhile; the two reads agree to within a little.
  EXPECT_NEAR(static_cast<double>(reported), static_cast<double>(expected), 64.0);

  javaside::JavaRuntimeSettings settings;
  settings.facts = FixedFacts();
  settings.storagePath = folder_ / "missing";
  runtime_.reset();
  runtime_ = std::make_unique<javaside::JavaRuntime>(settings);
  EXPECT_THROW(Runtime().CallStatic(kNapi, "getDiskFreeSizeMB", {}), javaside::JavaException);
}

TEST_F(JavaClassesTest, AMovieEndsAtOnceWithACallbackOnTheJavaThread) {
  Answers answers;
  auto* napi = Runtime().FindClass<javaside::Napi>(kNapi);
  ASSERT_NE(napi, nullptr);
  Runtime().CallStatic(kNapi, "playMovie",
                       {JavaValue::String(std::string("intro.mp4")), JavaValue::Boolean(true),
                        JavaValue::Proxy(answers.Listener())});
  Runtime().WaitUntilIdle();
  EXPECT_EQ(answers.data, (std::vector<std::string>{""}));
  EXPECT_NE(answers.thread, std::this_thread::get_id());
  EXPECT_FALSE(Runtime().CallStatic(kNapi, "isMoviePlaying", {}).AsBoolean());

  Runtime().CallStatic(kNapi, "copyTextToClipboard", {JavaValue::String(std::string("copied"))});
  EXPECT_EQ(napi->ClipboardText(), "copied");
  Runtime().CallStatic(kNapi, "restartApplication", {});
  EXPECT_TRUE(napi->RestartRequested());
}

TEST_F(JavaClassesTest, ThePartnerAnswersLoginsThroughTheListener) {
  auto* partner = Runtime().FindClass<javaside::QrtaSdkPlugin>("com.morvane.vexo.qrtasdk.QRTASdkPlugin");
  ASSERT_NE(partner, nullptr);
  EXPECT_NE(partner->LoginAnswer().find(R"("isSuc":true)"), std::string::npos);
  partner->SetLoginAnswer(R"({"isSuc":false})");
  Answers answers;
  Runtime().CallStatic("com.morvane.vexo.qrtasdk.QRTASdkPlugin", "autoLogin", {JavaValue::Proxy(answers.Listener())});
  Runtime().CallStatic("com.morvane.vexo.qrtasdk.QRTASdkPlugin", "changeAccount", {JavaValue::Proxy(answers.Listener())});
  Runtime().WaitUntilIdle();
  EXPECT_EQ(answers.data, (std::vector<std::string>{R"({"isSuc":false})", R"({"isSuc":false})"}));
  EXPECT_THROW(Runtime().CallStatic("com.morvane.vexo.qrtasdk.QRTASdkPlugin", "autoLogin", {JavaValue()}),
               javaside::JavaException);
}

TEST_F(JavaClassesTest, NotificationsAndPushKeepWhatTheyAreGiven) {
  auto& rt = Runtime();
  const char* utils = "com.morvane.vexo.fun.NotificationUtils";
  rt.CallStatic(utils, "addLocalPush",
                {JavaValue::String(std::string("t")), JavaValue::String(std::string("c")), JavaValue::Long(5000)});
  rt.CallStatic(utils, "startLocalPushService", {});
  auto* notifications = rt.FindClass<javaside::NotificationUtils>(utils);
  EXPECT_TRUE(notifications->ServiceRunning());
  ASSERT_EQ(notifications->Scheduled().size(), 1u);
  EXPECT_EQ(notifications->Scheduled()[0].triggerAtMs, 5000);
  rt.CallStatic(utils, "stopLocalPushService", {});
  EXPECT_TRUE(notifications->Scheduled().empty());

  const char* tpush = "com.morvane.vexo.tpush.TPushPlugin";
  const JavaValue activity = JavaValue::Object(rt.CurrentActivity());
  EXPECT_EQ(rt.CallStatic(tpush, "getToken", {activity}).AsString(), std::nullopt);
  rt.CallStatic(tpush, "registerPush", {activity});
  EXPECT_EQ(rt.CallStatic(tpush, "getToken", {activity}).AsString()->size(), 40u);
  rt.CallStatic(tpush, "setTag", {activity, JavaValue::String(std::string("vip"))});
  EXPECT_EQ(rt.FindClass<javaside::TPushPlugin>(tpush)->Tags(), (std::set<std::string>{"vip"}));
  // The activity parameter takes an activity, not its context.
  const JavaValue context = rt.CallMethod(rt.CurrentActivity(), "getApplicationContext", {});
  EXPECT_THROW(rt.CallStatic(tpush, "registerPush", {context}), javaside::JavaException);
}

TEST_F(JavaClassesTest, TheResolverAnswersFixedHostsAndAsksTheSystemOtherwise) {
  auto* resolverClass = Runtime().FindClass<javaside::HttpDnsResolver>(javaside::HttpDnsResolver::kName);
  resolverClass->SetAnswer("game.example", std::string("10.0.0.1;10.0.0.2"));
  resolverClass->SetAnswer("gone.example", std::nullopt);
  auto resolver = Runtime().CallStatic(javaside::HttpDnsResolver::kName, "getInstance", {}).AsObject();
  auto ask = [&](const std::string& host) {
    return Runtime().CallMethod(resolver, "getAddrByName", {JavaValue::String(host)}).AsString();
  };
  EXPECT_EQ(ask("game.example"), "10.0.0.1;10.0.0.2");
  EXPECT_EQ(ask("gone.example"), std::nullopt);
  EXPECT_EQ(ask("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(ask(""), std::nullopt);
}

TEST_F(JavaClassesTest, VendorSidesKeepTheirStateAndAskTheSystemBack) {
  auto& rt = Runtime();
  auto* crash = rt.FindClass<javaside::CrashReportSdk>(javaside::CrashReportSdk::kName);
  EXPECT_TRUE(crash->BuildReport().empty());
  auto handler = std::make_shared<JavaProxy>(std::string(javaside::kCrashExtrasHandler), [](std::string_view, const JavaArgs&) {
    return JavaValue::Strings({"account", "p1", "level", "7"});
  });
  rt.CallStatic(javaside::CrashReportSdk::kName, "setExtrasHandler", {JavaValue::Proxy(handler)});
  EXPECT_EQ(crash->BuildReport(), (std::map<std::string, std::string>{{"account", "p1"}, {"level", "7"}}));

  auto* attribution = rt.FindClass<javaside::AttributionSdk>(javaside::AttributionSdk::kName);
  rt.CallStatic(javaside::AttributionSdk::kName, "trackEvent", {JavaValue::String(std::string("")), JavaValue::Strings({})});
  rt.CallStatic(javaside::AttributionSdk::kName, "trackEvent",
                {JavaValue::String(std::string("abc123")), JavaValue::Strings({"k", "v"})});
  ASSERT_EQ(attribution->SentEvents().size(), 1u);
  EXPECT_EQ(attribution->SentEvents()[0].token, "abc123");
  EXPECT_TRUE(log_.Contains("event token missing"));
}

TEST(DeviceFactsFromMachine, NamesThisMachine) {
  const javaside::DeviceFacts facts = javaside::DeviceFacts::FromMachine();
  EXPECT_FALSE(facts.serial.empty());
  EXPECT_FALSE(facts.imei.has_value());
  EXPECT_EQ(facts.macAddress.size(), 17u);
  EXPECT_TRUE(facts.firstInterfaceAddress.empty() || facts.firstInterfaceAddress.size() == 6u);
}

}  // namespace
}  // namespace javaside_test
