// Local notifications handed over on pause, the push SDK's messages, and the second push channel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "javaside/notification_utils.h"
#include "javaside/push_sdk_binding.h"
#include "javaside/tpush_plugin.h"
#include "platform/jpush_manager.h"
#include "platform/tpush_manager.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

using javaside::JavaValue;
using Vantor::Platform::JPushManager;
using Vantor::Platform::TPushManager;

constexpr const char* kUtils = "com.morvane.vexo.fun.NotificationUtils";
constexpr const char* kTPush = "com.morvane.vexo.tpush.TPushPlugin";

class PushTest : public PlatformTest {
 protected:
  PushTest() {
    jpush_ = JPushManager::instance();
    jpush_->Init();
    Frame();  // starts the manager
  }
  javaside::NotificationUtils& Utils() { return *Runtime().FindClass<javaside::NotificationUtils>(kUtils); }
  std::vector<std::string> PushTitles() {
    std::vector<std::string> titles;
    for (const auto& push : Utils().Scheduled()) titles.push_back(push.title);
    return titles;
  }
  JPushManager* jpush_;
};

TEST_F(PushTest, StartingInitialisesTheNotificationUtilities) {
  EXPECT_TRUE(log_.Contains("push manager init "));
  EXPECT_TRUE(Utils().Initialised());
  EXPECT_NE(jpush_->GetSceneObject()->GetComponent<javaside::PushSdkBinding>(), nullptr);
  EXPECT_EQ(jpush_->GetRegistrationId(), "");
}

TEST_F(PushTest, SchedulingAgainUnderAnIdReplacesTheRecord) {
  jpush_->AddLocalNotification(1, "first", "Title", 7, 60);
  now_ += 5;
  jpush_->AddLocalNotification(2, "second", "Title 2", 7, 90);
  ASSERT_EQ(jpush_->localMessages().size(), 1u);
  const auto& record = jpush_->localMessages().at(7);
  EXPECT_EQ(record.content, "second");
  EXPECT_EQ(record.builderId, 2);
  EXPECT_EQ(record.sendMessageTime, 1700000005);
  jpush_->RemoveLocalNotification(7);
  jpush_->RemoveLocalNotification(8);
  EXPECT_TRUE(jpush_->localMessages().empty());
}

TEST_F(PushTest, PauseHandsOverEveryNotificationDueLaterThanTwoSeconds) {
  jpush_->AddLocalNotification(0, "soon", "in three", 1, 3);
  jpush_->AddLocalNotification(0, "too soon", "in two", 2, 2);
  jpush_->AddLocalNotification(0, "later", "in an hour", 3, 3600);
  now_ += 0.5;
  Calls().Clear();
  World().SendApplicationPause(true);
  EXPECT_TRUE(jpush_->isPaused);
  EXPECT_TRUE(log_.Contains("进入后台，启动push"));
  EXPECT_EQ(PushTitles(), (std::vector<std::string>{"in three", "in an hour"}));
  EXPECT_EQ(Utils().Scheduled()[0].content, "soon");
  EXPECT_EQ(Utils().Scheduled()[0].triggerAtMs, 1700000003000LL);
  // The service starts after the hand-over.
  EXPECT_EQ(CallNames().back(), std::string(kUtils) + ".startLocalPushService");
  EXPECT_TRUE(Utils().ServiceRunning());

  World().SendApplicationPause(false);
  EXPECT_TRUE(log_.Contains("进入前台，关闭push"));
  EXPECT_FALSE(Utils().ServiceRunning());

  // A record whose time has passed is skipped from now on, but stays stored.
  now_ += 100;
  World().SendApplicationPause(true);
  EXPECT_EQ(PushTitles(), (std::vector<std::string>{"in an hour"}));
  EXPECT_EQ(jpush_->localMessages().size(), 3u);
}

TEST_F(PushTest, NothingStoredMeansNothingHandedOver) {
  World().SendApplicationPause(true);
  EXPECT_TRUE(Calls().To(kUtils, "addLocalPush").empty());
  EXPECT_EQ(Calls().To(kUtils, "startLocalPushService").size(), 1u);
}

TEST_F(PushTest, PushSdkMessagesArriveByNameOnTheMainThread) {
  Runtime().PostToJavaThread([this] {
    Runtime().SendMessage("JPushManager", "recvMessage", R"({"msg":"hello"})");
    Runtime().SendMessage("JPushManager", "recvNotification", R"({"n":1})");
  });
  SettleJava();
  EXPECT_FALSE(jpush_->B_MESSAGE);
  Frame();
  EXPECT_TRUE(jpush_->B_MESSAGE);
  EXPECT_EQ(JPushManager::str_message, R"({"msg":"hello"})");
  EXPECT_EQ(jpush_->str_unity, "有新消息");
  Runtime().SendMessage("JPushManager", "openNotification", R"({"open":2})");
  Frame();
  EXPECT_EQ(jpush_->str_unity, R"({"open":2})");
  World().SendApplicationQuit();
  EXPECT_TRUE(jpush_->GetSceneObject()->GetComponent<javaside::PushSdkBinding>()->ToldQuit());
}

TEST_F(PushTest, TheSecondChannelRegistersReadsItsTokenAndFollowsPause) {
  TPushManager* tpush = TPushManager::instance();
  EXPECT_EQ(tpush->GetSceneObject()->GetName(), "TPush");
  EXPECT_EQ(tpush->GetToken(), std::nullopt);  // not registered yet
  tpush->Init();
  const auto token = tpush->GetToken();
  ASSERT_TRUE(token.has_value());
  EXPECT_EQ(token->size(), 40u);
  const auto registrations = Calls().To(kTPush, "registerPush");
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].args[0], JavaValue::String(std::string("<object android.app.Activity>")));

  tpush->SetTag("guild-7");
  tpush->SetTag("vip");
  tpush->DeleteTag("vip");
  auto* plugin = Runtime().FindClass<javaside::TPushPlugin>(kTPush);
  EXPECT_EQ(plugin->Tags(), (std::set<std::string>{"guild-7"}));

  Frame();
  World().SendApplicationPause(true);
  EXPECT_TRUE(plugin->Receiving());
  World().SendApplicationPause(false);
  EXPECT_FALSE(plugin->Receiving());
  const auto switches = Calls().To(kTPush, "receiveMessage");
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches[0].args[0], JavaValue::Boolean(true));
}

}  // namespace
}  // namespace platform_test
