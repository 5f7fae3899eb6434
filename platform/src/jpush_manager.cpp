#include "platform/jpush_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "javaside/message_receiver.h"
#include "javaside/push_sdk_binding.h"
#include "platform/android_dev_tools.h"
#include "platform/unix_clock.h"

namespace Vantor::Platform {

using javaside::JavaValue;

std::string JPushManager::str_message;

JPushManager* JPushManager::instance() {
  static engine::PersistentService<JPushManager> service("JPushManager");
  JPushManager* manager = service.Get();
  if (!manager->GetSceneObject()->GetComponent<javaside::PushSdkBinding>())
    manager->GetSceneObject()->AddComponent<javaside::PushSdkBinding>();
  // The push SDK's Java side reaches this object by message.
  javaside::MessagePump::Ensure(manager->GetSceneObject()->GetWorld());
  return manager;
}

void JPushManager::Init() { localMessages_.clear(); }

void JPushManager::AddLocalNotification(std::int32_t builderId, const std::string& content, const std::string& title,
                                        std::int32_t notifiId, std::int32_t delayTime) {
  localMessages_[notifiId] = LocalMessage{builderId, content, title, notifiId, delayTime, UnixClock::NowSeconds()};
}

void JPushManager::RemoveLocalNotification(std::int32_t notiId) { localMessages_.erase(notiId); }

void JPushManager::SetTags(const std::vector<std::string>& tags) {
  std::string joined;
  for (const auto& tag : tags) joined += (joined.empty() ? "" : ",") + tag;
  (void)joined;  // the push SDK that would take them is never started
}

void JPushManager::Start() {
  engine::Log::Info("push manager init ");
  AndroidDevTools::CallJavaStatic(kNotificationClass, "init");
}

void JPushManager::OnApplicationPause(bool paused) {
  isPaused = paused;
  if (paused) {
    engine::Log::Info("进入后台，启动push");
    HandOverNotifications();
    AndroidDevTools::CallJavaStatic(kNotificationClass, "startLocalPushService");
  } else {
    engine::Log::Info("进入前台，关闭push");
    AndroidDevTools::CallJavaStatic(kNotificationClass, "stopLocalPushService");
  }
}

void JPushManager::HandOverNotifications() {
  if (localMessages_.empty()) return;
  const std::int64_t now = UnixClock::NowSeconds();
  for (const auto& [id, message] : localMessages_) {
    const std::int64_t due = message.sendMessageTime + message.delayTime;
    if (due - now <= 2) continue;
    engine::Log::Info("local push " + message.title + " at " + std::to_string(due));
    AndroidDevTools::CallJavaStatic(kNotificationClass, "addLocalPush",
                                    {JavaValue::String(message.title), JavaValue::String(message.content),
                                     JavaValue::Long(due * 1000)});
  }
}

bool JPushManager::ReceiveJavaMessage(std::string_view method, const std::string& message) {
  if (method == "recvMessage") {
    engine::Log::Info("recvMessage " + message);
    B_MESSAGE = true;
    str_message = message;
    str_unity = "有新消息";
    return true;
  }
  if (method == "recvNotification") {
    engine::Log::Info("recvNotification " + message);
    return true;
  }
  if (method == "openNotification") {
    engine::Log::Info("openNotification " + message);
    str_unity = message;
    return true;
  }
  return false;
}

void JPushManager::OnApplicationQuit() {
  if (auto* binding = GetSceneObject()->GetComponent<javaside::PushSdkBinding>()) binding->NotifyApplicationQuit();
}

void JPushManager::OnDestroy() { engine::Log::Info("JPushManager destroyed"); }

void RegisterJPushManager() {
  engine::ClassBuilder<JPushManager>("JPushManager")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return JPushManager::instance(); })
      .Method("Init", &JPushManager::Init)
      .Method("InitPush", &JPushManager::InitPush)
      .Method("StopPush", &JPushManager::StopPush)
      .Method("ResumeJPush", &JPushManager::ResumeJPush)
      .Method("SetTags", &JPushManager::SetTags)
      .Method("SetAlias", &JPushManager::SetAlias)
      .Method("AddLocalNotification", &JPushManager::AddLocalNotification)
      .Method("RemoveLocalNotification", &JPushManager::RemoveLocalNotification)
      .Method("ClearAllNotifications", &JPushManager::ClearAllNotifications)
      .Method("GetRegistrationId", &JPushManager::GetRegistrationId);
}

}  // namespace Vantor::Platform
