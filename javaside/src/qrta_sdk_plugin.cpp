#include "javaside/qrta_sdk_plugin.h"

#include "javaside/java_names.h"
#include "javaside/java_runtime.h"
#include "random_hex.h"

namespace javaside {

namespace {

using T = JavaType;
using P = JavaParam;

std::string DefaultLoginAnswer(const DeviceFacts& facts) {
  return R"({"isSuc":true,"user_id":"desktop-)" + facts.serial.substr(0, 12) + R"(","token":")" + detail::RandomHex(32) +
         R"(","session":")" + detail::RandomHex(32) + R"("})";
}

}  // namespace

QrtaSdkPlugin::QrtaSdkPlugin(JavaRuntime& runtime)
    : JavaClass(kName), runtime_(runtime), loginAnswer_(DefaultLoginAnswer(runtime.Facts())) {
  const P listener = P::ProxyOf(std::string(kEventListener));
  const P text = P::Of(T::String);
  DefineStatic("quitGame", T::Null, {}, [this](const JavaArgs&) {
    quitRequested_.store(true);
    return JavaValue();
  });
  DefineStatic("autoLogin", T::Null, {listener}, [this](const JavaArgs& a) {
    AnswerLogin(a[0]);
    return JavaValue();
  });
  DefineStatic("changeAccount", T::Null, {listener}, [this](const JavaArgs& a) {
    AnswerLogin(a[0]);
    return JavaValue();
  });
  DefineStatic("pay", T::Null, {text, text, text, text, text, text, text, text, text},
               [](const JavaArgs&) { return JavaValue(); });
  DefineStatic("levelUp", T::Null, {text, text, text, text}, [](const JavaArgs&) { return JavaValue(); });
}

void QrtaSdkPlugin::SetLoginAnswer(std::string answer) {
  std::lock_guard lock(mutex_);
  loginAnswer_ = std::move(answer);
}

std::string QrtaSdkPlugin::LoginAnswer() const {
  std::lock_guard lock(mutex_);
  return loginAnswer_;
}

void QrtaSdkPlugin::AnswerLogin(const JavaValue& listener) {
  std::shared_ptr<JavaProxy> proxy = listener.AsProxy();
  if (!proxy) throw JavaException("java.lang.NullPointerException", "login listener is null");
  runtime_.PostToJavaThread([this, proxy, answer = LoginAnswer()] {
    runtime_.CallProxy(proxy, "callback", {JavaValue::String(answer)});
  });
}

}  // namespace javaside
