#pragma once
// The analytics glue. TalkingDataHelper: a component on the scene object "TalkingDataHelper" (kept
// across scene loads, made by instance()); Init() logs that the SDK starts and starts its session with
// the analytics application id (a setting) and the channel "main"; when destroyed it ends the session
// and logs it.
//
// TalkingDataProxy (static): the player's account and purchases. SetAccount makes the SDK's account
// object and keeps it; the account setters act on it. Before the first SetAccount there is no account:
// a setter then does nothing and logs a warning.
//
// Thread: main thread only. SDK failures (Java exceptions) reach the caller.

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace javaside {
class JavaObject;
}

namespace Vantor::Platform {

class TalkingDataHelper final : public engine::Component {
 public:
  static constexpr const char* kSdkClass = "com.vendor.analytics.GameAnalytics";
  static constexpr const char* kChannel = "main";

  const char* TypeName() const override { return "TalkingDataHelper"; }
  static TalkingDataHelper* instance();
  void Init();

 protected:
  void OnDestroy() override;

 private:
  bool started_ = false;
};

class TalkingDataProxy {
 public:
  TalkingDataProxy() = delete;

  static void SetAccount(const std::string& accountId);
  static void SetAccountName(const std::string& accountName);
  static void SetGameServer(const std::string& gameServer);
  static void SetGender(int type);
  static void SetAge(int age);
  static void SetLevel(int level);
  static void SetAccountType(int type);
  static void onChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                              const std::string& currencyType, double virtualCurrencyAmount,
                              const std::string& paymentType);
  static void onChargeSuccess(const std::string& orderId);

  // The SDK's account object of the current player (null before SetAccount).
  static std::shared_ptr<javaside::JavaObject> account();
  // Forgets the account (a new player session starts without one).
  static void ClearAccount();
};

}  // namespace Vantor::Platform
