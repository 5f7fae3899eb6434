#include "platform/bugly_helper.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/diagnostics/crash_report_log.h"
#include "foundation/diagnostics/tlogger.h"
#include "javaside/java_names.h"
#include "javaside/java_object.h"
#include "javaside/java_runtime.h"
#include "platform/android_dev_tools.h"
#include "platform/platform_config.h"

namespace Vantor::Platform {

using javaside::JavaValue;

namespace {

// The SDK reads the extras on its own thread when it builds a report.
struct Extras {
  std::mutex mutex;
  std::map<std::string, std::string> values;
};

Extras& TheExtras() {
  static Extras extras;
  return extras;
}

// Android's log priorities, as the SDK's log takes them.
constexpr int kInfo = 4;
constexpr int kWarning = 5;
constexpr int kError = 6;

// Warnings of the process, forwarded by the logger to the SDK's log. Writes nothing to the engine log.
class CrashReportLog final : public ICrashReportLog {
 public:
  void Log(Level level, std::string_view message) override {
    // At shutdown the Java side may already be gone; a warning then has nowhere to go.
    if (!javaside::JavaRuntime::CurrentOrNull()) return;
    const int priority = level == Level::Error ? kError : level == Level::Warning ? kWarning : kInfo;
    AndroidDevTools::CallJavaStatic(BuglyHelper::kSdkClass, "log",
                                    {JavaValue::Int(priority), JavaValue::String(std::string("Vantor")),
                                     JavaValue::String(std::string(message))});
  }
};

JavaValue ExtrasHandler() {
  auto proxy = std::make_shared<javaside::JavaProxy>(std::string(javaside::kCrashExtrasHandler),
                                                     [](std::string_view, const javaside::JavaArgs&) {
                                                       std::vector<std::string> flat;
                                                       Extras& extras = TheExtras();
                                                       std::lock_guard lock(extras.mutex);
                                                       for (const auto& [key, value] : extras.values) {
                                                         flat.push_back(key);
                                                         flat.push_back(value);
                                                       }
                                                       return JavaValue::Strings(std::move(flat));
                                                     });
  return JavaValue::Proxy(std::move(proxy));
}

}  // namespace

std::string BuglyHelper::BuglyAppIDForAndroid() { return PlatformConfig::Get().crashReportAppIdAndroid; }
std::string BuglyHelper::BuglyAppIDForiOS() { return PlatformConfig::Get().crashReportAppIdIos; }

void BuglyHelper::Init() {
  AndroidDevTools::CallJavaStatic(kSdkClass, "setDebugMode", {JavaValue::Boolean(false)});
  AndroidDevTools::CallJavaStatic(kSdkClass, "initWithAppId", {JavaValue::String(BuglyAppIDForAndroid())});
  AndroidDevTools::CallJavaStatic(kSdkClass, "setExtrasHandler", {ExtrasHandler()});
  AndroidDevTools::CallJavaStatic(kSdkClass, "log",
                                  {JavaValue::Int(kInfo), JavaValue::String(std::string("Vantor")),
                                   JavaValue::String(std::string("crash reporter started"))});
  TLogger::SetCrashReportLog(std::make_shared<CrashReportLog>());
  Extras& extras = TheExtras();
  std::lock_guard lock(extras.mutex);
  extras.values.clear();
}

void BuglyHelper::SetExtra(const std::string& key, const std::string& value) {
  {
    Extras& extras = TheExtras();
    std::lock_guard lock(extras.mutex);
    extras.values[key] = value;
  }
  AndroidDevTools::CallJavaStatic(kApplicationClass, "addBuglyExtra", {JavaValue::String(key), JavaValue::String(value)});
}

std::map<std::string, std::string> BuglyHelper::extras() {
  Extras& extras = TheExtras();
  std::lock_guard lock(extras.mutex);
  return extras.values;
}

void RegisterBuglyHelper() {
  engine::ClassBuilder<BuglyHelper>("BuglyHelper")
      .Constant("ACCOUNT_KEY", std::string(BuglyHelper::ACCOUNT_KEY))
      .Static("SetExtra", &BuglyHelper::SetExtra);
}

}  // namespace Vantor::Platform
