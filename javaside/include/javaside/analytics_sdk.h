#pragma once
// "com.vendor.analytics.GameAnalytics": the analytics SDK's Java side (sessions, the player's account
// and purchases). setAccount answers an account object ("com.vendor.analytics.Account") with setters
// for name, game server, gender, age, level and account type; its values are readable here.
// A desktop sends nothing anywhere: everything is kept and recorded.
// Thread: any (locked).

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "javaside/java_object.h"

namespace javaside {

class AnalyticsSdk final : public JavaClass {
 public:
  static constexpr const char* kName = "com.vendor.analytics.GameAnalytics";
  static constexpr const char* kAccountClass = "com.vendor.analytics.Account";

  AnalyticsSdk();

  bool SessionRunning() const;
  std::optional<std::string> AppId() const;
  // The account values set so far by account id ("name", "gameServer", "gender", "age", "level",
  // "accountType"), as text.
  std::map<std::string, std::string> AccountValues(const std::string& accountId) const;

 private:
  // Shared with the account objects, which may outlive the runtime (the system keeps one).
  struct Records {
    std::mutex mutex;
    bool session = false;
    std::optional<std::string> appId;
    std::map<std::string, std::map<std::string, std::string>> accounts;
  };
  friend class AnalyticsAccount;

  std::shared_ptr<Records> records_ = std::make_shared<Records>();
};

}  // namespace javaside
