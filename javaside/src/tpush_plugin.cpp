#include "javaside/tpush_plugin.h"

#include "random_hex.h"

namespace javaside {

TPushPlugin::TPushPlugin() : JavaClass(kName), token_(detail::RandomHex(40)) {
  using T = JavaType;
  using P = JavaParam;
  const P activity = P::ObjectOf("android.app.Activity");
  DefineStatic("registerPush", T::Null, {activity}, [this](const JavaArgs&) {
    std::lock_guard lock(mutex_);
    registered_ = true;
    return JavaValue();
  });
  DefineStatic("receiveMessage", T::Null, {P::Of(T::Boolean)}, [this](const JavaArgs& a) {
    std::lock_guard lock(mutex_);
    receiving_ = a[0].AsBoolean();
    return JavaValue();
  });
  DefineStatic("getToken", T::String, {activity}, [this](const JavaArgs&) {
    std::lock_guard lock(mutex_);
    return registered_ ? JavaValue::String(token_) : JavaValue();
  });
  DefineStatic("setTag", T::Null, {activity, P::Of(T::String)}, [this](const JavaArgs& a) {
    std::lock_guard lock(mutex_);
    if (auto tag = a[1].AsString()) tags_.insert(*tag);
    return JavaValue();
  });
  DefineStatic("deleteTag", T::Null, {activity, P::Of(T::String)}, [this](const JavaArgs& a) {
    std::lock_guard lock(mutex_);
    if (auto tag = a[1].AsString()) tags_.erase(*tag);
    return JavaValue();
  });
}

bool TPushPlugin::Registered() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

bool TPushPlugin::Receiving() const {
  std::lock_guard lock(mutex_);
  return receiving_;
}

std::set<std::string> TPushPlugin::Tags() const {
  std::lock_guard lock(mutex_);
  return tags_;
}

}  // namespace javaside
