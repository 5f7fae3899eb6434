#pragma once
// BuglyHelper: the crash-report glue (static).
//
// Init(): debug mode off, start the SDK with the Android application id (a setting), register the extras
// handler (it answers `extras` whenever the SDK builds a report), write an info line to the SDK's log,
// hand the logger a crash-report log that forwards to the SDK (so warnings reach crash reports), and
// empty `extras`.
// SetExtra(key, value): stores the value under the key, then hands both to the app's Java application
// class (addBuglyExtra); a Java exception is passed on after the class handle is released.
//
// Thread: main thread, except that the extras are read by the SDK on its own thread (they are locked).

#include <map>
#include <string>

namespace Vantor::Platform {

class BuglyHelper {
 public:
  BuglyHelper() = delete;
  static constexpr const char* ACCOUNT_KEY = "account";
  static constexpr const char* kSdkClass = "com.vendor.crashreport.CrashReport";
  static constexpr const char* kApplicationClass = "com.morvane.vexo.GameApplication";

  static std::string BuglyAppIDForAndroid();
  static std::string BuglyAppIDForiOS();

  static void Init();
  static void SetExtra(const std::string& key, const std::string& value);
  static std::map<std::string, std::string> extras();
};

}  // namespace Vantor::Platform
