#pragma once
// JPushManager: the local notifications that scripts schedule, handed to the app's Java notification
// utilities ("com.morvane.vexo.fun.NotificationUtils") when the game goes to the background; on return
// to the foreground the Java side stops its local-push service. It also takes the push SDK's messages
// (recvMessage, recvNotification, openNotification, sent by name to its object); the system never
// starts that SDK.
//
// Life: a component on the scene object "JPushManager" (kept across scene loads), made by instance()
// with the push SDK's binding component. When it starts it logs "push manager init " and calls
// NotificationUtils.init(). Pause: "进入后台，启动push", the hand-over, startLocalPushService(). Resume:
// "进入前台，关闭push", stopLocalPushService().
//
// Hand-over (every pause): now = whole Unix seconds (UTC); for each record, due = sendMessageTime +
// delayTime; a record due in 2 seconds or less is skipped, any other is logged (title and trigger time)
// and handed over as addLocalPush(title, content, due * 1000). Records stay stored after a hand-over
// (each later pause hands every still-future record over again) until removed.
//
// Thread: main thread only. Java failures reach the caller (the engine's pause handler or the script).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "javaside/message_receiver.h"

namespace Vantor::Platform {

struct LocalMessage {
  std::int32_t builderId = 0;
  std::string content;
  std::string title;
  std::int32_t notifiId = 0;
  std::int32_t delayTime = 0;        // seconds from scheduling to display
  std::int64_t sendMessageTime = 0;  // Unix seconds (UTC) when scheduled
};

class JPushManager final : public engine::Component, public javaside::MessageReceiver {
 public:
  static constexpr const char* kNotificationClass = "com.morvane.vexo.fun.NotificationUtils";

  static JPushManager* instance();

  void Init();
  void AddLocalNotification(std::int32_t builderId, const std::string& content, const std::string& title,
                            std::int32_t notifiId, std::int32_t delayTime);
  void RemoveLocalNotification(std::int32_t notiId);
  std::string GetRegistrationId() const { return {}; }
  void InitPush() {}
  void StopPush() {}
  void ResumeJPush() {}
  void SetAlias(const std::string&) {}
  void ClearAllNotifications() {}
  // Joins the tags with "," and discards the result (it has no effect).
  void SetTags(const std::vector<std::string>& tags);

  // By notifiId. Exists from construction (Init() empties it), so scheduling before Init is kept.
  const std::map<std::int32_t, LocalMessage>& localMessages() const { return localMessages_; }
  bool isPaused = false;
  std::string str_unity;
  bool B_MESSAGE = false;
  static std::string str_message;

  bool ReceiveJavaMessage(std::string_view method, const std::string& message) override;

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void HandOverNotifications();

  std::map<std::int32_t, LocalMessage> localMessages_;
};

}  // namespace Vantor::Platform
