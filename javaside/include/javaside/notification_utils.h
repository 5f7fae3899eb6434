#pragma once
// "com.morvane.vexo.fun.NotificationUtils": the app's local-notification utilities.
//
// addLocalPush keeps the notification with its trigger time (Unix milliseconds); the local-push
// service shows them while the app is in the background. stopLocalPushService (the app is back in
// front) stops the service and clears what it held, so the next hand-over starts afresh.
// Thread: any (locked).

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "javaside/java_object.h"

namespace javaside {

class NotificationUtils final : public JavaClass {
 public:
  static constexpr const char* kName = "com.morvane.vexo.fun.NotificationUtils";

  struct LocalPush {
    std::string title;
    std::string content;
    std::int64_t triggerAtMs = 0;
  };

  NotificationUtils();

  std::vector<LocalPush> Scheduled() const;
  bool ServiceRunning() const;
  bool Initialised() const;

 private:
  mutable std::mutex mutex_;
  std::vector<LocalPush> scheduled_;
  bool running_ = false;
  bool initialised_ = false;
};

}  // namespace javaside
