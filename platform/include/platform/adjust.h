#pragma once
// Attribution: AdjustProxy sends the attribution SDK's events by token; AdjustHelper starts the SDK.
//
// AdjustProxy (static): Register() sends the registration event; TrackEvent(token) logs
// "TrackEvent = <token>" and sends an event with that token; TrackEvent(token, parameters) sends one with
// a callback parameter per entry (key and value as text); Recharge does nothing. The tokens are
// settings (PlatformConfig::attributionTokens).
//
// AdjustHelper: a component on the scene object "AdjustHelper" (kept across scene loads; instance()
// makes it). Init() makes sure the object carries the SDK's component, sets its app token and the
// production environment, and starts the SDK with verbose logging, sending in the background and
// deferred deep links on. When the component starts it logs "AdjustHelper start".
//
// Thread: main thread only. SDK failures (Java exceptions) reach the caller.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace Vantor::Platform {

class AdjustProxy {
 public:
  AdjustProxy() = delete;
  static constexpr const char* kSdkClass = "com.vendor.attribution.Attribution";

  static void Register();
  static void TrackEvent(const std::string& name);
  static void TrackEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);
  static void Recharge(double amount, const std::string& currency);
};

class AdjustHelper final : public engine::Component {
 public:
  const char* TypeName() const override { return "AdjustHelper"; }
  static AdjustHelper* instance();
  void Init();

 protected:
  void Start() override;
};

}  // namespace Vantor::Platform
