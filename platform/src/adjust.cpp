/*
 * Sends attribution events and starts the attribution SDK through static Java calls, and exposes
 * the tokens and calls to scripts. An event goes out through SendEvent as a token plus one flat
 * list of strings in which keys and values alternate; a script table is first turned into text
 * pairs. Tokens are read from PlatformConfig at the moment of use, so a later Set() is seen by
 * native code and scripts alike.
 */
#include "platform/adjust.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "javaside/attribution_sdk.h"
#include "platform/android_dev_tools.h"
#include "platform/platform_config.h"

namespace Vantor::Platform {

using javaside::JavaValue;

namespace {

// The string array is passed even when it is empty, so both TrackEvent overloads reach trackEvent
// with the same two argument types.
void SendEvent(const std::string& token, std::vector<std::string> parameters) {
  AndroidDevTools::CallJavaStatic(AdjustProxy::kSdkClass, "trackEvent",
                                  {JavaValue::String(token), JavaValue::Strings(std::move(parameters))});
}

}  // namespace

void AdjustProxy::Register() { SendEvent(PlatformConfig::Get().attributionTokens.Registration, {}); }

// The name is the event token itself and is sent as it stands; it is not looked up among the
// configured tokens.
void AdjustProxy::TrackEvent(const std::string& name) {
  engine::Log::Info("TrackEvent = " + name);
  SendEvent(name, {});
}

void AdjustProxy::TrackEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
  // The pairs (a, 1) and (b, 2) become a, 1, b, 2. Order and repeated keys are kept.
  std::vector<std::string> flat;
  flat.reserve(parameters.size() * 2);
  for (const auto& [key, value] : parameters) {
    flat.push_back(key);
    flat.push_back(value);
  }
  SendEvent(name, std::move(flat));
}

// Does nothing; a script may call it, but no event is sent.
void AdjustProxy::Recharge(double, const std::string&) {}

AdjustHelper* AdjustHelper::instance() {
  static engine::PersistentService<AdjustHelper> service("AdjustHelper");
  return service.Get();
}

void AdjustHelper::Init() {
  auto* sdk = GetSceneObject()->GetComponent<javaside::AttributionSdkComponent>();
  // Reusing a component that is already there keeps a second Init from adding another. The Java
  // start call below is made on each Init.
  if (!sdk) sdk = GetSceneObject()->AddComponent<javaside::AttributionSdkComponent>();
  sdk->appToken = PlatformConfig::Get().attributionAppToken;
  sdk->environment = "production";
  AndroidDevTools::CallJavaStatic(AdjustProxy::kSdkClass, "start",
                                  {JavaValue::String(sdk->appToken), JavaValue::String(sdk->environment),
                                   JavaValue::String(std::string("verbose")), JavaValue::Boolean(true),
                                   JavaValue::Boolean(true)});
}

void AdjustHelper::Start() { engine::Log::Info("AdjustHelper start"); }

namespace {

// Lua's own text for a number (integers without a fraction).
std::string VariantText(const engine::Variant& v) {
  using engine::Variant;
  switch (v.GetKind()) {
    case Variant::Kind::Bool: return v.AsBool() ? "true" : "false";
    case Variant::Kind::Integer: return std::to_string(v.AsInteger());
    case Variant::Kind::Number: {
      char buffer[32];
      // Fourteen significant digits hide binary rounding, so 0.1 + 0.2 gives 0.3, and a whole
      // value such as 3.0 gives 3.
      std::snprintf(buffer, sizeof buffer, "%.14g", v.AsNumber());
      return buffer;
    }
    case Variant::Kind::String: return v.AsString();
    // Other kinds, nested tables among them, become an empty text; the entry still goes out with
    // its key.
    default: return {};
  }
}

// A script table's entries as text pairs (a list by its 1-based positions).
std::vector<std::pair<std::string, std::string>> TableEntries(const engine::Variant& table) {
  using engine::Variant;
  // Stays empty for a value that is neither a map nor a list, and the event is then sent without
  // parameters.
  std::vector<std::pair<std::string, std::string>> out;
  if (table.GetKind() == Variant::Kind::Map) {
    for (const auto& [key, value] : table.AsMap()) out.emplace_back(key, VariantText(value));
  } else if (table.GetKind() == Variant::Kind::List) {
    // Script lists count from 1, so a list of x and y gives the pairs (1, x) and (2, y).
    std::int64_t index = 1;
    for (const Variant& value : table.AsList()) out.emplace_back(std::to_string(index++), VariantText(value));
  }
  return out;
}

}  // namespace

void RegisterAdjustProxy() {
  const auto token = [](std::string AttributionTokens::* member) {
    // Captures the member pointer, not the text, so each script read takes the value from the
    // current configuration.
    return [member] { return PlatformConfig::Get().attributionTokens.*member; };
  };
  engine::ClassBuilder<AdjustProxy> adjust("AdjustProxy");
  adjust.StaticProperty("AppToken", [] { return PlatformConfig::Get().attributionAppToken; })
      .StaticProperty("ManifestReadStarted", token(&AttributionTokens::ManifestReadStarted))
      .StaticProperty("OBBExist", token(&AttributionTokens::OBBExist))
      .StaticProperty("OBBNotExist", token(&AttributionTokens::OBBNotExist))
      .StaticProperty("Click2DownOBB", token(&AttributionTokens::Click2DownOBB))
      .StaticProperty("OBBDownCompleted", token(&AttributionTokens::OBBDownCompleted))
      .StaticProperty("CheckExtractStarted", token(&AttributionTokens::CheckExtractStarted))
      .StaticProperty("ExtractNotStarted", token(&AttributionTokens::ExtractNotStarted))
      .StaticProperty("ExtractStarted", token(&AttributionTokens::ExtractStarted))
      .StaticProperty("ExtractCompleted", token(&AttributionTokens::ExtractCompleted))
      .StaticProperty("LoadSceneStarted", token(&AttributionTokens::LoadSceneStarted))
      .StaticProperty("LoadSceneSucceed", token(&AttributionTokens::LoadSceneSucceed))
      .StaticProperty("LoadSceneFailed", token(&AttributionTokens::LoadSceneFailed))
      .StaticProperty("PatchDownStarted", token(&AttributionTokens::PatchDownStarted))
      .StaticProperty("PatchDownCompleted", token(&AttributionTokens::PatchDownCompleted))
      .StaticProperty("AuthSucceed", token(&AttributionTokens::AuthSucceed))
      .StaticProperty("SvrConnected", token(&AttributionTokens::SvrConnected))
      .StaticProperty("CivSelected", token(&AttributionTokens::CivSelected))
      .StaticProperty("TutorialCompleted", token(&AttributionTokens::TutorialCompleted));
  // i = 0 makes OBBDown_10 and i = 8 makes OBBDown_90; the bound must match the size of OBBDowns.
  // The getter copies i because it outlives the loop.
  for (std::size_t i = 0; i < 9; ++i)
    adjust.StaticProperty("OBBDown_" + std::to_string((i + 1) * 10),
                          [i] { return PlatformConfig::Get().attributionTokens.OBBDowns[i]; });
  // The Registration token has no property above; scripts send it through Register. TrackEvent is
  // bound through lambdas because the address of an overloaded function is ambiguous.
  adjust.Static("Register", &AdjustProxy::Register)
      .Static("TrackEvent", [](const std::string& name) { AdjustProxy::TrackEvent(name); })
      .Static("TrackEvent",
              [](const std::string& name, const engine::Variant& table) { AdjustProxy::TrackEvent(name, TableEntries(table)); })
      .Static("Recharge", &AdjustProxy::Recharge);
}

}  // namespace Vantor::Platform
