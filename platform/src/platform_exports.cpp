// The script-visible surface of the platform layer, declared once with the type registry. Only what the
// scripts see (and what content sets on components) is listed; the C++ classes stay independent of the
// binding.

#include "platform/platform_exports.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/type_builder.h"
#include "javaside/web_view_plugin.h"
#include "native_value_conv.h"
#include "platform/adjust.h"
#include "platform/audio_manager.h"
#include "platform/audio_prefabs.h"
#include "platform/bugly_helper.h"
#include "platform/jpush_manager.h"
#include "platform/native_extension.h"
#include "platform/p_report.h"
#include "platform/platform_config.h"
#include "platform/talking_data.h"
#include "platform/tpush_manager.h"
#include "platform/web_view_mb.h"
#include "script/engine_exports.h"

namespace Vantor::Platform {

namespace {

using engine::ClassBuilder;
using engine::Variant;
using javaside::WebViewPlugin;

void RegisterBridge() {
  using B = NativeExtensionBase;
  ClassBuilder<NativeExtensionBase>("NativeExtensionBase")
      .Base<engine::Component>()
      .Constant("FUNC_TYPE0", B::FUNC_TYPE0)
      .Constant("FUNC_TYPE1", B::FUNC_TYPE1)
      .Constant("FUNC_TYPE2", B::FUNC_TYPE2)
      .Constant("TYPE_DEVICE", B::TYPE_DEVICE)
      .Constant("TYPE_PHONE", B::TYPE_PHONE)
      .Constant("TYPE_PLATFORM", B::TYPE_PLATFORM)
      .Constant("TYPE_SOCIAL_FACEBOOK", B::TYPE_SOCIAL_FACEBOOK)
      .Constant("TYPE_SOCIAL_GOOGLE", B::TYPE_SOCIAL_GOOGLE)
      .Constant("TYPE_SOCIAL_WECHAT", B::TYPE_SOCIAL_WECHAT)
      .Constant("TYPE_SOCIAL_QQ", B::TYPE_SOCIAL_QQ)
      .Constant("TYPE_SOCIAL_LIRNA_OVERSEA", B::TYPE_SOCIAL_LIRNA_OVERSEA)
      .Constant("TYPE_SOCIAL_LIRNA", B::TYPE_SOCIAL_LIRNA)
      .Constant("TYPE_SOCIAL_LIRNA_GAMEROOM", B::TYPE_SOCIAL_LIRNA_GAMEROOM)
      .Constant("TYPE_SOCIAL_PELLOR", B::TYPE_SOCIAL_PELLOR)
      .Static("InitSDKS", &NativeExtensionBase::InitSDKS);

  ClassBuilder<NativeExtension>("NativeExtension")
      .Base<NativeExtensionBase>()
      .StaticProperty("instance", [] { return NativeExtension::instance(); })
      .Static("TryCall",
              [](std::string_view method, std::optional<NativeArgs> args) {
                return NativeExtension::TryCall(method, args.value_or(NativeArgs{}));
              })
      .Static("GetValue", [](std::string_view name) { return NativeExtension::GetValue(name); })
      .Static("IsFunc", [](std::string_view name) { return NativeExtension::IsFunc(name); });

  ClassBuilder<NativeExtensionPlugin>("NativeExtensionPlugin").Base<NativeExtension>();

  ClassBuilder<LoginResultData>("LoginResultData").Constructor<>().Field("isSuc", &LoginResultData::isSuc);
}

// Lua's own text for a number (integers without a fraction).
std::string VariantText(const Variant& v) {
  switch (v.GetKind()) {
    case Variant::Kind::Bool: return v.AsBool() ? "true" : "false";
    case Variant::Kind::Integer: return std::to_string(v.AsInteger());
    case Variant::Kind::Number: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.14g", v.AsNumber());
      return buffer;
    }
    case Variant::Kind::String: return v.AsString();
    default: return {};
  }
}

std::vector<std::pair<std::string, std::string>> TableEntries(const Variant& table) {
  std::vector<std::pair<std::string, std::string>> out;
  if (table.GetKind() == Variant::Kind::Map) {
    for (const auto& [key, value] : table.AsMap()) out.emplace_back(key, VariantText(value));
  } else if (table.GetKind() == Variant::Kind::List) {
    std::int64_t index = 1;
    for (const Variant& value : table.AsList()) out.emplace_back(std::to_string(index++), VariantText(value));
  }
  return out;
}

void RegisterTelemetry() {
  ClassBuilder<PReport>("PReport")
      .Static("Init", &PReport::Init)
      .Static("TrackEvent", [](std::string event_id, std::int32_t event_index, std::optional<std::string> event_info,
                               std::optional<std::string> ext_info) {
        PReport::TrackEvent(std::move(event_id), event_index, event_info.value_or(""), ext_info.value_or(""));
      });

  const auto token = [](std::string AttributionTokens::* member) {
    return [member] { return PlatformConfig::Get().attributionTokens.*member; };
  };
  ClassBuilder<AdjustProxy> adjust("AdjustProxy");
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
  for (std::size_t i = 0; i < 9; ++i)
    adjust.StaticProperty("OBBDown_" + std::to_string((i + 1) * 10),
                          [i] { return PlatformConfig::Get().attributionTokens.OBBDowns[i]; });
  adjust.Static("Register", &AdjustProxy::Register)
      .Static("TrackEvent", [](const std::string& name) { AdjustProxy::TrackEvent(name); })
      .Static("TrackEvent",
              [](const std::string& name, const Variant& table) { AdjustProxy::TrackEvent(name, TableEntries(table)); })
      .Static("Recharge", &AdjustProxy::Recharge);
}

void RegisterPush() {
  ClassBuilder<JPushManager>("JPushManager")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return JPushManager::instance(); })
      .Method("Init", &JPushManager::Init)
      .Method("InitPush", &JPushManager::InitPush)
      .Method("StopPush", &JPushManager::StopPush)
      .Method("ResumeJPush", &JPushManager::ResumeJPush)
      .Method("SetTags", &JPushManager::SetTags)
      .Method("SetAlias", &JPushManager::SetAlias)
      .Method("AddLocalNotification", &JPushManager::AddLocalNotification)
      .Method("RemoveLocalNotification", &JPushManager::RemoveLocalNotification)
      .Method("ClearAllNotifications", &JPushManager::ClearAllNotifications)
      .Method("GetRegistrationId", &JPushManager::GetRegistrationId);

  ClassBuilder<TPushManager>("TPushManager")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return TPushManager::instance(); })
      .Method("Init", &TPushManager::Init)
      .Method("UnregisterPush", &TPushManager::UnregisterPush)
      .Method("GetToken", &TPushManager::GetToken)
      .Method("SetTag", &TPushManager::SetTag)
      .Method("DeleteTag", &TPushManager::DeleteTag);
}

void RegisterServiceGlue() {
  ClassBuilder<BuglyHelper>("BuglyHelper")
      .Constant("ACCOUNT_KEY", std::string(BuglyHelper::ACCOUNT_KEY))
      .Static("SetExtra", &BuglyHelper::SetExtra);

  ClassBuilder<TalkingDataProxy>("TalkingDataProxy")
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

void RegisterWebView() {
  ClassBuilder<WebViewPlugin>("WebViewPlugin").Base<engine::Component>();

  ClassBuilder<WebViewMB>("WebViewMB")
      .Base<engine::Component>()
      .Method("Load", &WebViewMB::Load)
      .Method("LoadHTMLString", &WebViewMB::LoadHTMLString)
      .Method("Show", &WebViewMB::Show)
      .Method("Hide", &WebViewMB::Hide)
      .Method("OnDestory", &WebViewMB::OnDestory)
      .Field("AdjustSize", &WebViewMB::AdjustSize)
      .Property("webView", &WebViewMB::webView, &WebViewMB::SetWebView)
      .Property(
          "WebViewCloseAction", [](const WebViewMB& mb) { return mb.closeActionScript; },
          [](WebViewMB& mb, std::shared_ptr<engine::ScriptCallable> fn) {
            mb.closeActionScript = fn;
            mb.WebViewCloseAction = nullptr;
            if (fn)
              mb.WebViewCloseAction = [fn](WebViewPlugin* view) {
                auto push = [view](engine::CallFrame& f) { engine::TypeConv<WebViewPlugin*>::Push(f, view); };
                auto ignore = [](engine::CallFrame&) {};
                fn->Call(push, ignore);
              };
          })
      .Property(
          "WebViewOnLoadCompleteAction", [](const WebViewMB& mb) { return mb.loadCompleteActionScript; },
          [](WebViewMB& mb, std::shared_ptr<engine::ScriptCallable> fn) {
            mb.loadCompleteActionScript = fn;
            mb.WebViewOnLoadCompleteAction = nullptr;
            if (fn)
              mb.WebViewOnLoadCompleteAction = [fn](WebViewPlugin* view, bool success, const std::string& error) {
                auto push = [&](engine::CallFrame& f) {
                  engine::TypeConv<WebViewPlugin*>::Push(f, view);
                  f.PushBool(success);
                  f.PushString(error);
                };
                auto ignore = [](engine::CallFrame&) {};
                fn->Call(push, ignore);
              };
          });
}

void RegisterAudio() {
  ClassBuilder<AudioClipPrefab>("AudioClipPrefab")
      .Base<engine::Component>()
      .Field("audioClips", &AudioClipPrefab::audioClips)
      .Field("audioNames", &AudioClipPrefab::audioNames)
      .Method("GetAudioClip", &AudioClipPrefab::GetAudioClip)
      .Method("ContainsKey", &AudioClipPrefab::ContainsKey);

  ClassBuilder<AudioSourcePrefab>("AudioSourcePrefab")
      .Base<engine::Component>()
      .Field("audioSource", &AudioSourcePrefab::audioSource);

  using engine::AudioClip;
  using engine::AudioSource;
  ClassBuilder<AudioManager>("AudioManager")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return AudioManager::instance(); })
      .Field("easyTime", &AudioManager::easyTime)
      .Field("effectIndex", &AudioManager::effectIndex)
      .Property("soundVolume", &AudioManager::soundVolume, &AudioManager::SetSoundVolume)
      .Property("effectVolume", &AudioManager::effectVolume, &AudioManager::SetEffectVolume)
      .Property("rateVolume", &AudioManager::rateVolume, &AudioManager::SetRateVolume)
      .Method("Pause", &AudioManager::Pause)
      .Method("StopMusic", &AudioManager::StopMusic)
      .Method("StopAll", &AudioManager::StopAll)
      .Method("GetCurMusicClipName", &AudioManager::GetCurMusicClipName)
      .Method("PlayMusic", [](AudioManager& m, const std::string& name) { return m.PlayMusic(name); })
      .Method("PlayMusic", [](AudioManager& m, const std::string& name, float volume, float pitch) {
        return m.PlayMusic(name, volume, pitch);
      })
      .Method("PlayMusic", [](AudioManager& m, AudioClip* clip) { return m.PlayMusic(clip); })
      .Method("PlayEffect", [](AudioManager& m, const std::string& name) { m.PlayEffect(name); })
      .Method("PlayEffect", [](AudioManager& m, const std::string& name, float volume, float pitch) {
        m.PlayEffect(name, volume, pitch);
      });
}

}  // namespace

void RegisterPlatformExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    script::RegisterEngineTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRectTransformType();
    RegisterBridge();
    RegisterTelemetry();
    RegisterPush();
    RegisterServiceGlue();
    RegisterWebView();
    RegisterAudio();
  });
}

}  // namespace Vantor::Platform
