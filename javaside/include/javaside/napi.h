#pragma once
// "com.morvane.vexo.NAPI": the app's native API class, with what a desktop can honestly answer.
//
// - Device facts come from the runtime's DeviceFacts (the machine's, by default): getSerial, getImei
//   (null: no telephony), getMacAddress, getLanguage, getCountry, getSimOperatorName ("" without a SIM).
// - getDiskFreeSizeMB: the space available to the app on the file system of the runtime's storage path
//   (statvfs), in whole MB, unless the runtime's settings fix it; an unreadable path throws
//   java.lang.IllegalArgumentException.
// - isExistObb: whether the runtime's expansion file exists.
// - playMovie: there is no screen to play on, so the movie ends at once: isMoviePlaying is true until
//   the listener's callback("") has been sent on the Java thread.
// - copyTextToClipboard keeps the text; restartApplication raises a flag the host may act on;
//   jumpToApp and checkPermission are only recorded (a desktop grants every permission).
// Thread: any (state locked or atomic).

#include <atomic>
#include <mutex>
#include <string>

#include "javaside/java_object.h"

namespace javaside {

class JavaRuntime;

class Napi final : public JavaClass {
 public:
  static constexpr const char* kName = "com.morvane.vexo.NAPI";
  explicit Napi(JavaRuntime& runtime);

  std::string ClipboardText() const;
  bool RestartRequested() const { return restartRequested_.load(); }
  bool MoviePlaying() const { return moviePlaying_.load(); }

 private:
  JavaRuntime& runtime_;
  mutable std::mutex mutex_;
  std::string clipboard_;
  std::atomic<bool> restartRequested_{false};
  std::atomic<bool> moviePlaying_{false};
};

}  // namespace javaside
