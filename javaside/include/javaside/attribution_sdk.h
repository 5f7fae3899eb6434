#pragma once
// The attribution SDK: its component (kept on the scene object that starts it) and its Java side,
// "com.vendor.attribution.Attribution" (start with app token, environment, log level, background
// sending and deferred deep links; trackEvent with a token and callback parameters as key, value
// pairs). An event without a token is refused with a warning, as the SDK refuses it.
// Thread: the component on the main thread; the Java class from any (locked).

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "javaside/java_object.h"

namespace javaside {

// The SDK's component; the glue sets its values before starting the SDK.
class AttributionSdkComponent final : public engine::Component {
 public:
  const char* TypeName() const override { return "AttributionSdkComponent"; }
  std::string appToken;
  std::string environment;
};

class AttributionSdk final : public JavaClass {
 public:
  static constexpr const char* kName = "com.vendor.attribution.Attribution";

  struct Event {
    std::string token;
    std::vector<std::string> callbackParameters;  // key, value, key, value, ...
  };
  struct StartOptions {
    std::string appToken;
    std::string environment;
    std::string logLevel;
    bool sendInBackground = false;
    bool deferredDeeplink = false;
  };

  AttributionSdk();

  std::optional<StartOptions> Started() const;
  std::vector<Event> SentEvents() const;

 private:
  mutable std::mutex mutex_;
  std::optional<StartOptions> started_;
  std::vector<Event> events_;
};

}  // namespace javaside
