/*
 * Drives the native bridge as a script would, by operation name and argument list, and checks both
 * ends: the Java calls recorded in the call log and the answers handed to script callbacks. A Java
 * answer isn't delivered when it arrives; it waits in the bridge's action queue until a frame
 * drains it. Tests of such answers therefore call SettleJava, so that Java has finished, and then
 * Frame, so that the callbacks run. Tests that count Java calls clear the log first.
 */
#include "platform/native_extension.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "javaside/napi.h"
#include "javaside/qrta_sdk_plugin.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

using javaside::JavaValue;
using Vantor::Platform::NativeArgs;
using Vantor::Platform::NativeCallError;
using Vantor::Platform::NativeExtension;
using Vantor::Platform::NativeValue;
using Vantor::Platform::ScriptCallback;

// These names serve both to find the simulated class and to filter the call log, so they must
// match the names under which the runtime knows the classes.
constexpr const char* kNapi = "com.morvane.vexo.NAPI";
constexpr const char* kPartner = "com.morvane.vexo.qrtasdk.QRTASdkPlugin";

// Adds access to the partner plugin and a record of callback answers, which the login and payment
// tests compare in order.
class NativeExtensionTest : public PlatformTest {
 protected:
  javaside::QrtaSdkPlugin& Partner() { return *Runtime().FindClass<javaside::QrtaSdkPlugin>(kPartner); }
  // A script callback that records what it got and on which thread.
  ScriptCallback Recorder(const std::string& tag) {
    // The lambda holds a pointer to the fixture, so it must not run after the test object is gone.
    // The tag tells the answers of several callbacks apart, and the thread id lets a test prove
    // where a callback ran.
    return [this, tag](const std::string& data) {
      answers_.push_back(tag + ":" + data);
      answerThreads_.push_back(std::this_thread::get_id());
    };
  }
  std::vector<std::string> answers_;
  std::vector<std::thread::id> answerThreads_;
};

TEST_F(NativeExtensionTest, NamedOperationsCallTheirJavaMethods) {
  struct Case {
    const char* name;
    const char* javaMethod;
    NativeValue expected;
  };
  // An empty string and null are different answers: the SIM operator's name is a string of length
  // 0, while the IMEI is null.
  const Case cases[] = {
      {"GetDeviceId", "getSerial", std::string("0123456789abcdef0123456789abcdef")},
      {"GetLocale", "getCountry", std::string("KR")},
      {"GetLanguage", "getLanguage", std::string("ko")},
      {"GetMacAddress", "getMacAddress", std::string("02:42:ac:11:00:02")},
      {"GetSimOperatorName", "getSimOperatorName", std::string("")},
      {"GetImei", "getImei", nullptr},
      {"IsExistObb", "isExistObb", false},
      {"IsMoviePlaying", "isMoviePlaying", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from an empty log, the comparison below proves that the operation makes exactly one
    // Java call and no other.
    Calls().Clear();
    const NativeValue result = NativeExtension::TryCall(c.name);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{std::string(kNapi) + "." + c.javaMethod}));
    // The kind is asserted first because the value is read by kind below. For null the kind is the
    // whole answer.
    ASSERT_EQ(result.GetKind(), c.expected.GetKind());
    if (result.GetKind() == NativeValue::Kind::String) {
      EXPECT_EQ(result.AsString(), c.expected.AsString());
    } else if (result.GetKind() == NativeValue::Kind::Bool) {
      EXPECT_EQ(result.AsBool(), c.expected.AsBool());
    }
  }
  // Only the kind is checked, as the test sets no expected size.
  EXPECT_EQ(NativeExtension::TryCall("GetDiskFreeSizeMB").GetKind(), NativeValue::Kind::Integer);
  // The address 02:42:ac:11:00:02 from the table, without its colons and in upper case.
  EXPECT_EQ(NativeExtension::TryCall("GetMacByNetworkInterface").AsString(), "0242AC110002");

  Calls().Clear();
  NativeExtension::TryCall("JumpToApp", {"market://details?id=x", "itms://x", "https://x.example"});
  NativeExtension::TryCall("CheckPermission", {"android.permission.CAMERA", "need the camera"});
  const auto jumps = Calls().To(kNapi, "jumpToApp");
  ASSERT_EQ(jumps.size(), 1u);
  // Three arguments go in and two come out: the middle one, the itms link, isn't passed to Java.
  EXPECT_EQ(jumps[0].args, (javaside::JavaArgs{JavaValue::String(std::string("market://details?id=x")),
                                               JavaValue::String(std::string("https://x.example"))}));
  EXPECT_EQ(Calls().To(kNapi, "checkPermission").size(), 1u);
}

TEST_F(NativeExtensionTest, UnknownNamesAnswerNullWithoutTouchingJava) {
  // Creating the bridge may itself call Java, so it is done before the log is cleared. Otherwise
  // those calls would spoil the count of 0.
  NativeExtension::instance();
  Calls().Clear();
  EXPECT_TRUE(NativeExtension::TryCall("NoSuchOperation").IsNull());
  EXPECT_TRUE(NativeExtension::TryCall("").IsNull());
  EXPECT_TRUE(NativeExtension::TryCall("GetIDFA").IsNull());
  EXPECT_EQ(Calls().Size(), 0u);
}

TEST_F(NativeExtensionTest, ConfigurationAnswers) {
  EXPECT_EQ(NativeExtension::GetValue("social_type").AsInteger(), NativeExtension::TYPE_SOCIAL_PELLOR);
  EXPECT_EQ(NativeExtension::GetValue("sdk_value").AsInteger(), 2);
  EXPECT_TRUE(NativeExtension::GetValue("other").IsNull());
  for (const char* name : {"hometown", "change_server", "change_account", "lod", "tpush"}) EXPECT_TRUE(NativeExtension::IsFunc(name)) << name;
  EXPECT_FALSE(NativeExtension::IsFunc("tpush2"));
  EXPECT_FALSE(NativeExtension::IsFunc(""));

  // The base class's own answers.
  auto* base = World().CreateObject("base")->AddComponent<Vantor::Platform::NativeExtensionBase>();
  // The plugin answers 2 for the same key and the base class 0, and the base knows no functions or
  // operations, so the answers above come from the plugin's overrides.
  EXPECT_EQ(base->GetValueNative("sdk_value").AsInteger(), 0);
  EXPECT_TRUE(base->GetValueNative("social_type").IsNull());
  EXPECT_FALSE(base->isFuncNative("tpush"));
  EXPECT_TRUE(base->TryCallNative("GetDeviceId", {}).IsNull());
}

TEST_F(NativeExtensionTest, TheBridgeIsOneObjectKeptAcrossSceneLoads) {
  Vantor::Platform::NativeExtensionPlugin* bridge = NativeExtension::instance();
  // A second call must return the same object, since Java addresses its messages to the object
  // named "Receiver".
  EXPECT_EQ(NativeExtension::instance(), bridge);
  EXPECT_EQ(bridge->GetSceneObject()->GetName(), "Receiver");
  EXPECT_TRUE(bridge->GetSceneObject()->SurvivesSceneLoad());
  EXPECT_NE(World().FindObject("JavaMessagePump"), nullptr);
}

TEST_F(NativeExtensionTest, ArgumentsOfTheWrongTypeAreErrorsAndReachNoJava) {
  NativeExtension::instance();
  Calls().Clear();
  struct Case {
    const char* name;
    NativeArgs args;
    const char* message;
  };
  // The messages tell an integer (5) from other numbers (1.5), and a missing argument from one of
  // the wrong type. The PlayMovie and JumpToApp cases have a good first argument, which shows that
  // later ones are checked too.
  const std::vector<Case> cases = {
      {"CopyTextToClipboard", {5}, "args[0] of 'CopyTextToClipboard' is an integer, not a string"},
      {"CopyTextToClipboard", {}, "'CopyTextToClipboard' needs args[0] (got 0 arguments)"},
      {"PlayMovie", {"intro.mp4", "yes", false}, "args[1] of 'PlayMovie' is a string, not a boolean"},
      {"PlayMovie", {"intro.mp4", true, nullptr}, "args[2] of 'PlayMovie' is a null, not a boolean"},
      {"JumpToApp", {"a", 1.5, "c"}, "args[1] of 'JumpToApp' is a number, not a string"},
      {"AutoLogin", {"not a function"}, "args[0] of 'AutoLogin' is a string, not a function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      NativeExtension::TryCall(c.name, c.args);
      // Reached only when the call threw nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const NativeCallError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(Calls().Size(), 0u);
  // PlayMovie pauses audio when it succeeds. Still unpaused here, so the arguments are checked
  // before anything is changed.
  EXPECT_FALSE(engine::AudioListener::IsPaused());
}

TEST_F(NativeExtensionTest, LoginAnswersReachTheirCallbacksOnTheMainThreadInArrivalOrder) {
  // A different answer is set before each call, so the results show which callback got which
  // answer as well as their order.
  Partner().SetLoginAnswer(R"({"isSuc":true,"user_id":"first"})");
  NativeExtension::TryCall("AutoLogin", {Recorder("auto")});
  Partner().SetLoginAnswer(R"({"isSuc":true,"user_id":"second"})");
  NativeExtension::TryCall("ChangeAccount", {Recorder("change")});
  SettleJava();
  EXPECT_TRUE(answers_.empty());  // both answers wait for the frame
  Frame();
  EXPECT_EQ(answers_, (std::vector<std::string>{R"(auto:{"isSuc":true,"user_id":"first"})",
                                                R"(change:{"isSuc":true,"user_id":"second"})"}));
  // Both ids must be that of the test's own thread, the one that runs Frame.
  EXPECT_EQ(answerThreads_, (std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}));
  EXPECT_EQ(Calls().To(kPartner, "autoLogin").size(), 1u);
  // The listeners are released once the Java side has dropped them.
  Frame();
  EXPECT_EQ(NativeExtension::instance()->LiveListenerCount(), 0u);
}

TEST_F(NativeExtensionTest, AnAnswerBeforeTheBridgeStartsIsKept) {
  // No frame has run yet, so the bridge exists but hasn't started when the answer comes in. The
  // answer must stay queued and not be lost.
  NativeExtension::TryCall("AutoLogin", {Recorder("early")});
  SettleJava();
  EXPECT_EQ(NativeExtension::instance()->actionQueue().Size(), 2u);  // the answer and the listener's release
  Frame();                                                            // starts the bridge, then drains the queue
  ASSERT_EQ(answers_.size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(answers_[0].rfind("early:{", 0), 0u);
}

TEST_F(NativeExtensionTest, TheLoginAnswerIsLoggedWithoutItsSecrets) {
  // The second secret sits in JSON that is itself a string inside the answer, so masking has to
  // reach into nested text as well as top-level fields.
  Partner().SetLoginAnswer(
      R"({"isSuc":true,"user_id":"u1","token":"tok-SECRET","data":"{\"SessionId\":\"ses-SECRET\",\"lv\":3}"})");
  NativeExtension::TryCall("AutoLogin", {Recorder("a")});
  Partner().SetLoginAnswer("plain-SECRET text");
  NativeExtension::TryCall("AutoLogin", {Recorder("b")});
  SettleJava();
  Frame();
  // The script still gets the answer unchanged.
  ASSERT_EQ(answers_.size(), 2u);
  EXPECT_NE(answers_[0].find("tok-SECRET"), std::string::npos);
  EXPECT_TRUE(log_.Contains(
      R"(LoginCallback ->{"isSuc":true,"user_id":"u1","token":"***","data":"{\"SessionId\":\"***\",\"lv\":3}"})"));
  // Text that isn't JSON can't be masked field by field, so only its length is logged:
  // "plain-SECRET text" has 17 bytes.
  EXPECT_TRUE(log_.Contains("LoginCallback ->(17 bytes, not shown)"));
  // Goes through every log line, so a secret written by some other message is caught too.
  for (const engine::LogLine& line : log_.Lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

TEST_F(NativeExtensionTest, AnswersForADestroyedBridgeAreDropped) {
  NativeExtension::TryCall("AutoLogin", {Recorder("late")});
  // The bridge is destroyed before Java has been given time to settle, and the frames that follow
  // must not run the callback.
  World().DestroyImmediate(NativeExtension::instance()->GetSceneObject());
  SettleJava();
  Frame(2);
  EXPECT_TRUE(answers_.empty());
}

TEST_F(NativeExtensionTest, PayHandsOverTheOrderAndAnswersAtOnce) {
  const NativeArgs args = {"product.gems", "4.99", "server-3", "role-1", "Hero", "30",
                           "500",          "order-77", "extra", "Server Three", Recorder("pay")};
  // No SettleJava or Frame follows: the callback runs inside the call itself.
  NativeExtension::TryCall("Pay", args);
  // The answer only says the order was handed over; the outcome comes through the game server.
  EXPECT_EQ(answers_, (std::vector<std::string>{R"(pay:{"code":1})"}));
  const auto pays = Calls().To(kPartner, "pay");
  ASSERT_EQ(pays.size(), 1u);
  std::vector<std::string> sent;
  for (const JavaValue& v : pays[0].args) sent.push_back(v.AsString().value_or("<null>"));
  // Java gets the arguments in another order: after the receiver's name come args[2], [5], [9],
  // [4], [7] and [1]. The product, role id, coins and extra text aren't among them, and the last
  // two values don't come from the script.
  EXPECT_EQ(sent, (std::vector<std::string>{"Receiver", "server-3", "30", "Server Three", "Hero", "order-77", "4.99",
                                            "1", "默认"}));

  NativeArgs badCoins = args;
  // Index 6 holds the coins, which Java never receives, yet an integer in place of the string is
  // still an error. The counts below stay at 1, so neither Java nor the callback was reached a
  // second time.
  badCoins[6] = 500;
  EXPECT_THROW(NativeExtension::TryCall("Pay", badCoins), NativeCallError);
  EXPECT_EQ(Calls().To(kPartner, "pay").size(), 1u);
  EXPECT_EQ(answers_.size(), 1u);
}

TEST_F(NativeExtensionTest, AMoviePausesAudioUntilJavaSaysItEnded) {
  NativeExtension::TryCall("PlayMovie", {"intro.mp4", true, false});
  EXPECT_TRUE(engine::AudioListener::IsPaused());
  const auto movies = Calls().To(kNapi, "playMovie");
  ASSERT_EQ(movies.size(), 1u);
  EXPECT_EQ(movies[0].args[0], JavaValue::String(std::string("intro.mp4")));
  EXPECT_EQ(movies[0].args[1], JavaValue::Boolean(true));
  SettleJava();
  // Java has finished by now, but its message waits in the queue. Audio resumes only in the next
  // frame, which handles it.
  EXPECT_TRUE(engine::AudioListener::IsPaused());
  Frame();
  EXPECT_FALSE(engine::AudioListener::IsPaused());
  EXPECT_TRUE(log_.Contains("PlayMovieFinish"));
}

TEST_F(NativeExtensionTest, OtherNativeOperationsReachTheirJavaState) {
  NativeExtension::TryCall("CopyTextToClipboard", {"invite code 42"});
  NativeExtension::TryCall("RestartApplication");
  auto* napi = Runtime().FindClass<javaside::Napi>(kNapi);
  EXPECT_EQ(napi->ClipboardText(), "invite code 42");
  EXPECT_TRUE(napi->RestartRequested());
  // Quitting goes to the partner plugin, unlike the two operations above, which go to NAPI.
  NativeExtension::TryCall("QuitGame");
  EXPECT_TRUE(Partner().QuitRequested());
}

// Uses no fixture, because it needs a runtime of its own whose device facts are left at their
// defaults. The answer is then the text "NULL", not a null value, so a caller has to compare
// strings.
TEST(GetMacByNetworkInterfaceWithoutAddress, SaysNull) {
  javaside::JavaRuntimeSettings settings;
  settings.facts = javaside::DeviceFacts{};
  javaside::JavaRuntime runtime(settings);
  EXPECT_EQ(NativeExtension::GetMacByNetworkInterface(), "NULL");
}

}  // namespace
}  // namespace platform_test
