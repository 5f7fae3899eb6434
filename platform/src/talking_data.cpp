#include "platform/talking_data.h"

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "javaside/java_object.h"
#include "javaside/java_runtime.h"
#include "platform/android_dev_tools.h"
#include "platform/platform_config.h"

namespace Vantor::Platform {

using javaside::JavaValue;

namespace {

std::shared_ptr<javaside::JavaObject>& Account() {
  static std::shared_ptr<javaside::JavaObject> account;
  return account;
}

// `operation` names the setter for the warning, `setter` is the account object's Java method.
void OnAccount(const char* operation, const char* setter, JavaValue value) {
  const auto& account = Account();
  if (!account) {
    engine::Log::Warning(std::string("TalkingDataProxy.") + operation + " before SetAccount: ignored");
    return;
  }
  javaside::JavaRuntime::Current().CallMethod(account, setter, {std::move(value)});
}

}  // namespace

TalkingDataHelper* TalkingDataHelper::instance() {
  static engine::PersistentService<TalkingDataHelper> service("TalkingDataHelper");
  return service.Get();
}

void TalkingDataHelper::Init() {
  engine::Log::Info("TalkingData start");
  AndroidDevTools::CallJavaStatic(kSdkClass, "onStart",
                                  {JavaValue::String(PlatformConfig::Get().analyticsAppId),
                                   JavaValue::String(std::string(kChannel))});
  started_ = true;
}

void TalkingDataHelper::OnDestroy() {
  if (!started_ || !javaside::JavaRuntime::CurrentOrNull()) return;
  AndroidDevTools::CallJavaStatic(kSdkClass, "onEnd");
  engine::Log::Info("TalkingData end");
}

void TalkingDataProxy::SetAccount(const std::string& accountId) {
  Account() = AndroidDevTools::CallJavaStatic(TalkingDataHelper::kSdkClass, "setAccount", {JavaValue::String(accountId)})
                  .AsObject();
}

void TalkingDataProxy::SetAccountName(const std::string& accountName) {
  OnAccount("SetAccountName", "setAccountName", JavaValue::String(accountName));
}
void TalkingDataProxy::SetGameServer(const std::string& gameServer) {
  OnAccount("SetGameServer", "setGameServer", JavaValue::String(gameServer));
}
void TalkingDataProxy::SetGender(int type) { OnAccount("SetGender", "setGender", JavaValue::Int(type)); }
void TalkingDataProxy::SetAge(int age) { OnAccount("SetAge", "setAge", JavaValue::Int(age)); }
void TalkingDataProxy::SetLevel(int level) { OnAccount("SetLevel", "setLevel", JavaValue::Int(level)); }
void TalkingDataProxy::SetAccountType(int type) { OnAccount("SetAccountType", "setAccountType", JavaValue::Int(type)); }

void TalkingDataProxy::onChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                       const std::string& currencyType, double virtualCurrencyAmount,
                                       const std::string& paymentType) {
  AndroidDevTools::CallJavaStatic(TalkingDataHelper::kSdkClass, "onChargeRequest",
                                  {JavaValue::String(orderId), JavaValue::String(iapId), JavaValue::Double(currencyAmount),
                                   JavaValue::String(currencyType), JavaValue::Double(virtualCurrencyAmount),
                                   JavaValue::String(paymentType)});
}

void TalkingDataProxy::onChargeSuccess(const std::string& orderId) {
  AndroidDevTools::CallJavaStatic(TalkingDataHelper::kSdkClass, "onChargeSuccess", {JavaValue::String(orderId)});
}

std::shared_ptr<javaside::JavaObject> TalkingDataProxy::account() { return Account(); }

void TalkingDataProxy::ClearAccount() { Account().reset(); }

void RegisterTalkingDataProxy() {
  engine::ClassBuilder<TalkingDataProxy>("TalkingDataProxy")
      .Static("SetAccount", &TalkingDataProxy::SetAccount)
      .Static("SetAccountName", &TalkingDataProxy::SetAccountName)
      .Static("SetGameServer", &TalkingDataProxy::SetGameServer)
      .Static("SetGender", &TalkingDataProxy::SetGender)
      .Static("SetAge", &TalkingDataProxy::SetAge)
      .Static("SetLevel", &TalkingDataProxy::SetLevel)
      .Static("SetAccountType", &TalkingDataProxy::SetAccountType)
      .Static("onChargeRequest", &TalkingDataProxy::onChargeRequest)
      .Static("onChargeSuccess", &TalkingDataProxy::onChargeSuccess);
}

}  // namespace Vantor::Platform
