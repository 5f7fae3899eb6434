#pragma once
// "com.morvane.vexo.qrtasdk.QRTASdkPlugin": the publishing partner's SDK plug-in.
//
// A desktop has no partner account service: autoLogin and changeAccount answer on the Java thread,
// through the listener's callback, with the login answer (by default a successful login of this
// machine: {"isSuc":true,"user_id":"desktop-...","token":"...","session":"..."}, with a fresh random
// token and session per runtime; SetLoginAnswer replaces it). pay and levelUp are recorded only;
// quitGame raises a flag the host may act on.
// Thread: any.

#include <atomic>
#include <mutex>
#include <string>

#include "javaside/java_object.h"

namespace javaside {

class JavaRuntime;

class QrtaSdkPlugin final : public JavaClass {
 public:
  static constexpr const char* kName = "com.morvane.vexo.qrtasdk.QRTASdkPlugin";
  explicit QrtaSdkPlugin(JavaRuntime& runtime);

  void SetLoginAnswer(std::string answer);
  std::string LoginAnswer() const;
  bool QuitRequested() const { return quitRequested_.load(); }

 private:
  void AnswerLogin(const JavaValue& listener);

  JavaRuntime& runtime_;
  mutable std::mutex mutex_;
  std::string loginAnswer_;
  std::atomic<bool> quitRequested_{false};
};

}  // namespace javaside
