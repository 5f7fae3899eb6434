// Crash reports, the analytics account and the HTTP-DNS glue.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "foundation/diagnostics/tlogger.h"
#include "javaside/analytics_sdk.h"
#include "javaside/crash_report_sdk.h"
#include "javaside/game_application.h"
#include "javaside/http_dns_resolver.h"
#include "platform/bugly_helper.h"
#include "platform/msdk_dns_helper.h"
#include "platform/talking_data.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

using javaside::JavaValue;
using Vantor::Platform::BuglyHelper;
using Vantor::Platform::MsdkDnsHelper;
using Vantor::Platform::TalkingDataHelper;
using Vantor::Platform::TalkingDataProxy;

// Drives the platform helpers from C++ and checks what arrives at the Java-side classes that
// Runtime() finds by name. The crash and analytics tests share one fixture, whose destructor
// unhooks TLogger so that teardown logging goes nowhere. The DNS tests use a second fixture that
// first gives the resolver its answers and then collects callbacks through Ask. Several cases are
// about order: extras, account setters and lookups have no effect until the matching Init or
// SetAccount has run.
class ServiceGlueTest : public PlatformTest {
 protected:
  // Before the World and the Java runtime end (the shared reset comes after): nothing logged at the
  // teardown reaches the crash reporter.
  ~ServiceGlueTest() override { TLogger::SetCrashReportLog(nullptr); }
  // Looks the class up in the runtime at each call and dereferences the result unchecked, so it
  // can be used only while the runtime has that class. Analytics() works the same way.
  javaside::CrashReportSdk& Crash() {
    return *Runtime().FindClass<javaside::CrashReportSdk>(javaside::CrashReportSdk::kName);
  }
  javaside::AnalyticsSdk& Analytics() {
    return *Runtime().FindClass<javaside::AnalyticsSdk>(javaside::AnalyticsSdk::kName);
  }
};

TEST_F(ServiceGlueTest, CrashReportsStartEmptyAndCarryTheLatestExtras) {
  // This extra must not survive: after Init both the helper's map and the report built from it are
  // empty.
  BuglyHelper::SetExtra("early", "set before Init");
  BuglyHelper::Init();
  EXPECT_TRUE(BuglyHelper::extras().empty());
  EXPECT_TRUE(Crash().BuildReport().empty());
  ASSERT_FALSE(Crash().Lines().empty());
  EXPECT_EQ(Crash().Lines().back().message, "crash reporter started");

  // The second value for the same key replaces the first, so three calls leave two entries.
  BuglyHelper::SetExtra(BuglyHelper::ACCOUNT_KEY, "player-1");
  BuglyHelper::SetExtra(BuglyHelper::ACCOUNT_KEY, "player-2");
  BuglyHelper::SetExtra("device", "TestPhone");
  // The SDK asks for the extras on a thread of its own.
  std::map<std::string, std::string> report;
  std::thread sdk([&] { report = Crash().BuildReport(); });
  // The thread writes the local report, so it must be joined before the comparison reads it.
  sdk.join();
  EXPECT_EQ(report, (std::map<std::string, std::string>{{"account", "player-2"}, {"device", "TestPhone"}}));
  // The account must also reach the application object, not only the map that the report is built
  // from.
  EXPECT_EQ(Runtime().FindClass<javaside::GameApplication>("com.morvane.vexo.GameApplication")->Extras().at("account"),
            "player-2");
}

TEST_F(ServiceGlueTest, WarningsOfTheProcessReachTheCrashReportersLog) {
  TLogger::Init();
  BuglyHelper::Init();
  engine::Log::Warning("disk almost full");
  Frame();  // the log event is raised during the frame
  bool found = false;
  // Looks for the text inside each line instead of comparing whole lines, because the log also
  // holds other entries, such as the start message, and may add to the text.
  for (const auto& line : Crash().Lines()) found = found || line.message.find("disk almost full") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(ServiceGlueTest, TheAnalyticsSessionRunsWhileItsComponentLives) {
  TalkingDataHelper* helper = TalkingDataHelper::instance();
  helper->Init();
  EXPECT_TRUE(Analytics().SessionRunning());
  const auto starts = Calls().To(TalkingDataHelper::kSdkClass, "onStart");
  // Stops the test here if there is no call, since the next check indexes the first one.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].args[1], JavaValue::String(std::string("main")));
  // Destroying the scene object ends the session at once, without a Frame() in between. The helper
  // pointer must not be used after this.
  World().DestroyImmediate(helper->GetSceneObject());
  EXPECT_FALSE(Analytics().SessionRunning());
}

TEST_F(ServiceGlueTest, AccountSettersWaitForAnAccount) {
  TalkingDataProxy::SetAccountName("Hero");
  TalkingDataProxy::SetLevel(3);
  EXPECT_TRUE(log_.Contains("TalkingDataProxy.SetAccountName before SetAccount: ignored"));
  EXPECT_TRUE(log_.Contains("TalkingDataProxy.SetLevel before SetAccount: ignored"));
  // The log lines alone would not show that nothing was sent, so the recorded calls on the account
  // class are checked too.
  EXPECT_TRUE(Calls().To(javaside::AnalyticsSdk::kAccountClass, "", javaside::CallRecord::Kind::Instance).empty());

  // From here on the setters have an account to write to. The name is set again because the
  // earlier one was ignored.
  TalkingDataProxy::SetAccount("acc-1");
  TalkingDataProxy::SetAccountName("Hero");
  TalkingDataProxy::SetGameServer("s-3");
  TalkingDataProxy::SetGender(1);
  TalkingDataProxy::SetAge(30);
  TalkingDataProxy::SetLevel(12);
  TalkingDataProxy::SetAccountType(2);
  // Numbers come back as text: level 12 is stored as "12". The level 3 given before SetAccount
  // leaves no trace.
  EXPECT_EQ(Analytics().AccountValues("acc-1"),
            (std::map<std::string, std::string>{{"name", "Hero"}, {"gameServer", "s-3"}, {"gender", "1"},
                                                {"age", "30"}, {"level", "12"}, {"accountType", "2"}}));

  TalkingDataProxy::onChargeRequest("order-1", "gems.100", 4.99, "USD", 100, "store");
  TalkingDataProxy::onChargeSuccess("order-1");
  const auto requests = Calls().To(TalkingDataHelper::kSdkClass, "onChargeRequest");
  ASSERT_EQ(requests.size(), 1u);
  // The amount has to cross as a double. 4.99 has no exact binary form, so a detour through float
  // would change it and fail the comparison.
  EXPECT_EQ(requests[0].args[2], JavaValue::Double(4.99));
  EXPECT_EQ(Calls().To(TalkingDataHelper::kSdkClass, "onChargeSuccess").size(), 1u);
}

class DnsTest : public PlatformTest {
 protected:
  // Prepares both kinds of answer: a list of two addresses separated by a semicolon, and no answer
  // at all, which reaches the log as null.
  DnsTest() {
    auto* resolver = Runtime().FindClass<javaside::HttpDnsResolver>(javaside::HttpDnsResolver::kName);
    resolver->SetAnswer("two.example", std::string("1.2.3.4;5.6.7.8"));
    resolver->SetAnswer("none.example", std::nullopt);
  }
  struct Answer {
    std::string host, ip;
    std::thread::id thread;
  };
  // The callback runs on another thread, so it owns the vector and the mutex through shared
  // pointers captured by value and stays valid even if it runs after Ask has returned.
  // SettleJava() comes before the read so that the answer has time to arrive.
  std::vector<Answer> Ask(const std::string& host) {
    auto answers = std::make_shared<std::vector<Answer>>();
    auto mutex = std::make_shared<std::mutex>();
    MsdkDnsHelper::GetHttpDnsIP(host, [answers, mutex](const std::string& h, const std::string& ip) {
      std::lock_guard lock(*mutex);
      answers->push_back({h, ip, std::this_thread::get_id()});
    });
    SettleJava();
    std::lock_guard lock(*mutex);
    // The copy for the caller is made before the lock is released, so a late callback cannot
    // change the vector meanwhile.
    return *answers;
  }
};

TEST_F(DnsTest, TheFirstAddressOfTheAnswerGoesToTheCallerOffTheMainThread) {
  MsdkDnsHelper::Init();
  ASSERT_NE(MsdkDnsHelper::m_dnsJo(), nullptr);
  EXPECT_TRUE(Runtime().FindClass<javaside::HttpDnsResolver>(javaside::HttpDnsResolver::kName)->Initialised());
  EXPECT_TRUE(Runtime().FindClass<javaside::HttpDnsBeacon>(javaside::HttpDnsBeacon::kName)->Initialised());
  EXPECT_TRUE(log_.Contains("m_dnsJo = <object com.vendor.httpdns.HttpDnsResolver>"));

  const auto answers = Ask("two.example");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].host, "two.example");
  EXPECT_EQ(answers[0].ip, "1.2.3.4");
  EXPECT_NE(answers[0].thread, std::this_thread::get_id());
  EXPECT_TRUE(log_.Contains("httpdns=1.2.3.4;5.6.7.8,two.example"));

  // A null answer is logged, but the callback is not called, so a caller cannot count on being
  // told of a failed lookup.
  EXPECT_TRUE(Ask("none.example").empty());
  EXPECT_TRUE(log_.Contains("httpdns=null,none.example"));
}

// The fixture has already given the resolver an answer for this host, so the empty result comes
// from the missing Init alone. The test needs m_dnsJo to be null at its start, although the test
// above sets it.
TEST_F(DnsTest, WithoutInitThereIsNoResolverAndNoAnswer) {
  EXPECT_EQ(MsdkDnsHelper::m_dnsJo(), nullptr);
  EXPECT_TRUE(Ask("two.example").empty());
}

}  // namespace
}  // namespace platform_test
