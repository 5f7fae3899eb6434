#include "javaside/notification_utils.h"

namespace javaside {

NotificationUtils::NotificationUtils() : JavaClass(kName) {
  using T = JavaType;
  using P = JavaParam;
  DefineStatic("init", T::Null, {}, [this](const JavaArgs&) {
    std::lock_guard lock(mutex_);
    initialised_ = true;
    return JavaValue();
  });
  DefineStatic("startLocalPushService", T::Null, {}, [this](const JavaArgs&) {
    std::lock_guard lock(mutex_);
    running_ = true;
    return JavaValue();
  });
  DefineStatic("stopLocalPushService", T::Null, {}, [this](const JavaArgs&) {
    std::lock_guard lock(mutex_);
    running_ = false;
    scheduled_.clear();
    return JavaValue();
  });
  DefineStatic("addLocalPush", T::Null, {P::Of(T::String), P::Of(T::String), P::Of(T::Long)}, [this](const JavaArgs& a) {
    std::lock_guard lock(mutex_);
    scheduled_.push_back({a[0].AsString().value_or(""), a[1].AsString().value_or(""), a[2].AsLong()});
    return JavaValue();
  });
}

std::vector<NotificationUtils::LocalPush> NotificationUtils::Scheduled() const {
  std::lock_guard lock(mutex_);
  return scheduled_;
}

bool NotificationUtils::ServiceRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

bool NotificationUtils::Initialised() const {
  std::lock_guard lock(mutex_);
  return initialised_;
}

}  // namespace javaside
