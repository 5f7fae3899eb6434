#pragma once
// The Java names of the interfaces that system-side proxies implement.

#include <string_view>

namespace javaside {

// The app's listener interface: one method, callback(String).
inline constexpr std::string_view kEventListener = "com.morvane.vexo.fun.EventListener";
// Java's runnable: one method, run().
inline constexpr std::string_view kRunnable = "java.lang.Runnable";
// The crash-report SDK's extras handler: getExtras() -> String[] of key, value, key, value, ...
inline constexpr std::string_view kCrashExtrasHandler = "com.vendor.crashreport.CrashReport$ExtrasHandler";

}  // namespace javaside
