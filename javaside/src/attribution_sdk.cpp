#include "javaside/attribution_sdk.h"

#include "engine/core/log.h"

namespace javaside {

AttributionSdk::AttributionSdk() : JavaClass(kName) {
  using T = JavaType;
  using P = JavaParam;
  DefineStatic("start", T::Null,
               {P::Of(T::String), P::Of(T::String), P::Of(T::String), P::Of(T::Boolean), P::Of(T::Boolean)},
               [this](const JavaArgs& a) {
                 std::lock_guard lock(mutex_);
                 started_ = StartOptions{a[0].AsString().value_or(""), a[1].AsString().value_or(""),
                                         a[2].AsString().value_or(""), a[3].AsBoolean(), a[4].AsBoolean()};
                 return JavaValue();
               });
  DefineStatic("trackEvent", T::Null, {P::Of(T::String), P::Of(T::StringArray)}, [this](const JavaArgs& a) {
    const std::string token = a[0].AsString().value_or("");
    if (token.empty()) {
      engine::Log::Warning("Attribution: event token missing, event not sent");
      return JavaValue();
    }
    std::lock_guard lock(mutex_);
    events_.push_back({token, a[1].AsStrings()});
    return JavaValue();
  });
}

std::optional<AttributionSdk::StartOptions> AttributionSdk::Started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

std::vector<AttributionSdk::Event> AttributionSdk::SentEvents() const {
  std::lock_guard lock(mutex_);
  return events_;
}

}  // namespace javaside
