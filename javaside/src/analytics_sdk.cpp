#include "javaside/analytics_sdk.h"

#include <memory>

namespace javaside {

using T = JavaType;
using P = JavaParam;

// The account object of one player; its setters write through to the SDK's records.
class AnalyticsAccount final : public JavaObject {
 public:
  AnalyticsAccount(std::shared_ptr<AnalyticsSdk::Records> records, std::string accountId)
      : JavaObject(AnalyticsSdk::kAccountClass), records_(std::move(records)), accountId_(std::move(accountId)) {
    DefineText("setAccountName", "name");
    DefineText("setGameServer", "gameServer");
    DefineNumber("setGender", "gender");
    DefineNumber("setAge", "age");
    DefineNumber("setLevel", "level");
    DefineNumber("setAccountType", "accountType");
  }

 private:
  void DefineText(const char* method, const char* key) {
    DefineMethod(method, T::Null, {P::Of(T::String)}, [this, key](const JavaArgs& a) {
      Set(key, a[0].AsString().value_or(""));
      return JavaValue();
    });
  }
  void DefineNumber(const char* method, const char* key) {
    DefineMethod(method, T::Null, {P::Of(T::Int)}, [this, key](const JavaArgs& a) {
      Set(key, std::to_string(a[0].AsInt()));
      return JavaValue();
    });
  }

  void Set(const char* key, std::string value) {
    std::lock_guard lock(records_->mutex);
    records_->accounts[accountId_][key] = std::move(value);
  }

  std::shared_ptr<AnalyticsSdk::Records> records_;
  std::string accountId_;
};

AnalyticsSdk::AnalyticsSdk() : JavaClass(kName) {
  DefineStatic("onStart", T::Null, {P::Of(T::String), P::Of(T::String)}, [this](const JavaArgs& a) {
    std::lock_guard lock(records_->mutex);
    records_->session = true;
    records_->appId = a[0].AsString();
    return JavaValue();
  });
  DefineStatic("onEnd", T::Null, {}, [this](const JavaArgs&) {
    std::lock_guard lock(records_->mutex);
    records_->session = false;
    return JavaValue();
  });
  DefineStatic("setAccount", T::Object, {P::Of(T::String)}, [this](const JavaArgs& a) {
    const std::string id = a[0].AsString().value_or("");
    {
      std::lock_guard lock(records_->mutex);
      records_->accounts[id];
    }
    return JavaValue::Object(std::make_shared<AnalyticsAccount>(records_, id));
  });
  DefineStatic("onChargeRequest", T::Null,
               {P::Of(T::String), P::Of(T::String), P::Of(T::Double), P::Of(T::String), P::Of(T::Double),
                P::Of(T::String)},
               [](const JavaArgs&) { return JavaValue(); });
  DefineStatic("onChargeSuccess", T::Null, {P::Of(T::String)}, [](const JavaArgs&) { return JavaValue(); });
}

bool AnalyticsSdk::SessionRunning() const {
  std::lock_guard lock(records_->mutex);
  return records_->session;
}

std::optional<std::string> AnalyticsSdk::AppId() const {
  std::lock_guard lock(records_->mutex);
  return records_->appId;
}

std::map<std::string, std::string> AnalyticsSdk::AccountValues(const std::string& accountId) const {
  std::lock_guard lock(records_->mutex);
  auto it = records_->accounts.find(accountId);
  return it == records_->accounts.end() ? std::map<std::string, std::string>{} : it->second;
}

}  // namespace javaside
