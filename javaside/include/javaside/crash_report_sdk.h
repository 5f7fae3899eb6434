#pragma once
// "com.vendor.crashreport.CrashReport": the crash-report SDK's Java side.
//
// setDebugMode, initWithAppId and log are kept as given; setExtrasHandler takes the system's extras
// handler (a proxy of kCrashExtrasHandler). A desktop process does not crash on purpose, so a report
// is built on request: BuildReport() asks the handler for its extras (on the calling thread, as the SDK
// asks on its own) and keeps the report.
// Thread: any (locked).

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "javaside/java_object.h"

namespace javaside {

class JavaRuntime;

class CrashReportSdk final : public JavaClass {
 public:
  static constexpr const char* kName = "com.vendor.crashreport.CrashReport";

  struct LogLine {
    int level = 0;
    std::string tag;
    std::string message;
  };

  explicit CrashReportSdk(JavaRuntime& runtime);

  // The extras of a report built now (empty without a handler).
  std::map<std::string, std::string> BuildReport();
  std::optional<std::string> AppId() const;
  bool DebugMode() const;
  std::vector<LogLine> Lines() const;

 private:
  JavaRuntime& runtime_;
  mutable std::mutex mutex_;
  std::optional<std::string> appId_;
  bool debug_ = true;
  std::shared_ptr<JavaProxy> extrasHandler_;
  std::vector<LogLine> lines_;
};

}  // namespace javaside
