// What scripts see of the platform: the bridge with script callbacks answered on the main thread, the
// telemetry, push, audio and web-view surfaces.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "foundation/foundation_exports.h"
#include "javaside/attribution_sdk.h"
#include "javaside/napi.h"
#include "javaside/qrta_sdk_plugin.h"
#include "javaside/web_view_plugin.h"
#include "platform/audio_manager.h"
#include "platform/jpush_manager.h"
#include "platform/native_extension.h"
#include "platform/platform_exports.h"
#include "platform/web_view_mb.h"
#include "platform_test_support.h"
#include "script/lua_error.h"
#include "script/script_server.h"

namespace platform_test {
namespace {

class ScriptSurfaceTest : public PlatformTest {
 protected:
  ScriptSurfaceTest() {
    Vantor::RegisterFoundationExports();
    Vantor::Platform::RegisterPlatformExports();
    script::StartOptions options;
    options.bindOnWorker = false;
    server_->Start(std::move(options));
    references_ = server_->ReferenceCount();
  }
  ~ScriptSurfaceTest() override { server_.reset(); }

  engine::Variant Global(const char* name) { return server_->GetGlobal(name); }
  std::string Text(const char* name) {
    const engine::Variant v = Global(name);
    return v.GetKind() == engine::Variant::Kind::String ? v.AsString() : "<" + std::string(engine::Variant::KindName(v.GetKind())) + ">";
  }
  void Run(const std::string& code) { server_->DoString(code); }

  std::unique_ptr<script::ScriptServer> server_ = std::make_unique<script::ScriptServer>();
  int references_ = 0;
};

TEST_F(ScriptSurfaceTest, ALoginAnswerReachesTheScriptOnTheNextFrame) {
  Runtime().FindClass<javaside::QrtaSdkPlugin>("com.morvane.vexo.qrtasdk.QRTASdkPlugin")->SetLoginAnswer(R"({"isSuc":true})");
  Run(R"(
    answers = {}
    NativeExtension.TryCall("AutoLogin", { function(data) answers[#answers + 1] = "auto " .. data end })
    NativeExtension.TryCall("ChangeAccount", { function(data) answers[#answers + 1] = "change " .. data end })
    before = #answers
  )");
  SettleJava();
  Run("waiting = #answers");
  EXPECT_EQ(Global("waiting").AsInteger(), 0);
  Frame(2);
  Run("got = table.concat(answers, '|')");
  EXPECT_EQ(Text("got"), R"(auto {"isSuc":true}|change {"isSuc":true})");
  // The callbacks were released with their listeners.
  EXPECT_EQ(server_->ReferenceCount(), references_);
}

TEST_F(ScriptSurfaceTest, LuaHelperPlaysAMovieThroughTheBridge) {
  Run(R"(Vantor.Utils.LuaHelper.PlayMovie("intro.mp4", 3))");
  const auto movies = Calls().To("com.morvane.vexo.NAPI", "playMovie");
  ASSERT_EQ(movies.size(), 1u);
  EXPECT_EQ(movies[0].args[0], javaside::JavaValue::String(std::string("intro.mp4")));
  EXPECT_EQ(movies[0].args[1], javaside::JavaValue::Boolean(true)) << "skippable, whatever the mode";
}

TEST_F(ScriptSurfaceTest, TheBridgeAnswersAndRaisesInLuaTerms) {
  Run(R"(
    id = NativeExtension.TryCall("GetDeviceId", {})
    nothing = NativeExtension.TryCall("NoSuchThing")
    social = NativeExtension.GetValue("social_type") == NativeExtension.TYPE_SOCIAL_PELLOR
    tpush = NativeExtension.IsFunc("tpush")
    disk = type(NativeExtension.TryCall("GetDiskFreeSizeMB", {}))
    paid = nil
    NativeExtension.TryCall("Pay", {"p", "4.99", "s", "r", "Hero", "3", "100", "o-1", "x", "Server",
                                    function(answer) paid = answer end})
    ok, message = pcall(NativeExtension.TryCall, "CopyTextToClipboard", {5})
  )");
  EXPECT_EQ(Text("id"), "0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(Global("nothing").IsNil());
  EXPECT_TRUE(Global("social").AsBool());
  EXPECT_TRUE(Global("tpush").AsBool());
  EXPECT_EQ(Text("disk"), "number");
  EXPECT_EQ(Text("paid"), R"({"code":1})");
  EXPECT_FALSE(Global("ok").AsBool());
  EXPECT_NE(Text("message").find("args[0] of 'CopyTextToClipboard' is a number, not a string"), std::string::npos)
      << Text("message");
}

TEST_F(ScriptSurfaceTest, TelemetryAndPushFromScripts) {
  Run(R"(
    AdjustProxy.TrackEvent("abc123", { level = 3 })
    AdjustProxy.TrackEvent(AdjustProxy.AuthSucceed)
    PReport.TrackEvent("ScriptEvent", 5)
    PReport.TrackEvent("ScriptEvent", 6, "info", "ext")
    JPushManager.instance:AddLocalNotification(1, "content", "title", 7, 60)
    BuglyHelper.SetExtra(BuglyHelper.ACCOUNT_KEY, "player-1")
    TalkingDataProxy.SetLevel(3)
  )");
  const auto events = Runtime().FindClass<javaside::AttributionSdk>(javaside::AttributionSdk::kName)->SentEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].callbackParameters, (std::vector<std::string>{"level", "3"}));
  EXPECT_EQ(events[1].token, Vantor::Platform::PlatformConfig::Get().attributionTokens.AuthSucceed);
  EXPECT_EQ(Vantor::Platform::JPushManager::instance()->localMessages().at(7).title, "title");
  EXPECT_TRUE(log_.Contains("TalkingDataProxy.SetLevel before SetAccount: ignored"));
}

TEST_F(ScriptSurfaceTest, AudioVolumesAndMusicFromScripts) {
  World().CreateObject("AudioManager")->AddComponent<Vantor::Platform::AudioManager>();
  Run(R"(
    local audio = AudioManager.instance
    audio.soundVolume = 0.3
    audio.effectVolume = 0.6
    audio.easyTime = 0.5
    music = audio:PlayMusic("not loaded")
    name = audio:GetCurMusicClipName()
  )");
  EXPECT_FLOAT_EQ(World().Prefs().GetFloat("Sound", -1), 0.3f);
  EXPECT_FLOAT_EQ(World().Prefs().GetFloat("Effect", -1), 0.6f);
  EXPECT_FLOAT_EQ(Vantor::Platform::AudioManager::instance()->easyTime, 0.5f);
  EXPECT_TRUE(Global("music").IsNil());
  EXPECT_EQ(Text("name"), "");
}

TEST_F(ScriptSurfaceTest, WebViewActionsAreScriptFunctionsCalledOnTheMainThread) {
  auto* mb = World().CreateObject("notice")->AddComponent<Vantor::Platform::WebViewMB>();
  server_->SetGlobalValue("view", mb);
  Run(R"(
    closed, loaded = 0, nil
    view.WebViewCloseAction = function(v) closed = closed + 1 end
    view.WebViewOnLoadCompleteAction = function(v, ok, err) loaded = tostring(ok) .. " " .. err end
    view:Load("https://notice.example", 1280, 720)
    hasAction = view.WebViewCloseAction ~= nil
  )");
  EXPECT_TRUE(Global("hasAction").AsBool());
  Frame();
  EXPECT_EQ(Text("loaded"), "false no web view on this platform");
  ASSERT_NE(mb->webView(), nullptr);
  mb->webView()->RequestClose();
  EXPECT_EQ(Global("closed").AsInteger(), 1);
}

}  // namespace
}  // namespace platform_test
