#include "platform/adjust.h"

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "javaside/attribution_sdk.h"
#include "platform/android_dev_tools.h"
#include "platform/platform_config.h"

namespace Vantor::Platform {

using javaside::JavaValue;

namespace {

void SendEvent(const std::string& token, std::vector<std::string> parameters) {
  AndroidDevTools::CallJavaStatic(AdjustProxy::kSdkClass, "trackEvent",
                                  {JavaValue::String(token), JavaValue::Strings(std::move(parameters))});
}

}  // namespace

void AdjustProxy::Register() { SendEvent(PlatformConfig::Get().attributionTokens.Registration, {}); }

void AdjustProxy::TrackEvent(const std::string& name) {
  engine::Log::Info("TrackEvent = " + name);
  SendEvent(name, {});
}

void AdjustProxy::TrackEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
  std::vector<std::string> flat;
  flat.reserve(parameters.size() * 2);
  for (const auto& [key, value] : parameters) {
    flat.push_back(key);
    flat.push_back(value);
  }
  SendEvent(name, std::move(flat));
}

void AdjustProxy::Recharge(double, const std::string&) {}

AdjustHelper* AdjustHelper::instance() {
  static engine::PersistentService<AdjustHelper> service("AdjustHelper");
  return service.Get();
}

void AdjustHelper::Init() {
  auto* sdk = GetSceneObject()->GetComponent<javaside::AttributionSdkComponent>();
  if (!sdk) sdk = GetSceneObject()->AddComponent<javaside::AttributionSdkComponent>();
  sdk->appToken = PlatformConfig::Get().attributionAppToken;
  sdk->environment = "production";
  AndroidDevTools::CallJavaStatic(AdjustProxy::kSdkClass, "start",
                                  {JavaValue::String(sdk->appToken), JavaValue::String(sdk->environment),
                                   JavaValue::String(std::string("verbose")), JavaValue::Boolean(true),
                                   JavaValue::Boolean(true)});
}

void AdjustHelper::Start() { engine::Log::Info("AdjustHelper start"); }

}  // namespace Vantor::Platform
