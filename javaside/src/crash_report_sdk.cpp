#include "javaside/crash_report_sdk.h"

#include "javaside/java_names.h"
#include "javaside/java_runtime.h"

namespace javaside {

CrashReportSdk::CrashReportSdk(JavaRuntime& runtime) : JavaClass(kName), runtime_(runtime) {
  using T = JavaType;
  using P = JavaParam;
  DefineStatic("setDebugMode", T::Null, {P::Of(T::Boolean)}, [this](const JavaArgs& a) {
    std::lock_guard lock(mutex_);
    debug_ = a[0].AsBoolean();
    return JavaValue();
  });
  DefineStatic("initWithAppId", T::Null, {P::Of(T::String)}, [this](const JavaArgs& a) {
    std::lock_guard lock(mutex_);
    appId_ = a[0].AsString();
    return JavaValue();
  });
  DefineStatic("setExtrasHandler", T::Null, {P::ProxyOf(std::string(kCrashExtrasHandler))}, [this](const JavaArgs& a) {
    std::lock_guard lock(mutex_);
    extrasHandler_ = a[0].AsProxy();
    return JavaValue();
  });
  DefineStatic("log", T::Null, {P::Of(T::Int), P::Of(T::String), P::Of(T::String)}, [this](const JavaArgs& a) {
    std::lock_guard lock(mutex_);
    lines_.push_back({a[0].AsInt(), a[1].AsString().value_or(""), a[2].AsString().value_or("")});
    return JavaValue();
  });
}

std::map<std::string, std::string> CrashReportSdk::BuildReport() {
  std::shared_ptr<JavaProxy> handler;
  {
    std::lock_guard lock(mutex_);
    handler = extrasHandler_;
  }
  std::map<std::string, std::string> extras;
  if (!handler) return extras;
  const std::vector<std::string> pairs = runtime_.CallProxy(handler, "getExtras", {}).AsStrings();
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) extras[pairs[i]] = pairs[i + 1];
  return extras;
}

std::optional<std::string> CrashReportSdk::AppId() const {
  std::lock_guard lock(mutex_);
  return appId_;
}

bool CrashReportSdk::DebugMode() const {
  std::lock_guard lock(mutex_);
  return debug_;
}

std::vector<CrashReportSdk::LogLine> CrashReportSdk::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace javaside
