// The publishing partner's half of the bridge: its SDK plug-in's operations, the two configuration
// answers, and the role-information upload.

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "javaside/java_runtime.h"
#include "platform/android_dev_tools.h"
#include "platform/native_extension.h"
#include "platform/platform_config.h"
#include "upload_queue.h"

namespace Vantor::Platform {

using javaside::JavaArgs;
using javaside::JavaValue;

namespace {

using Operation = NativeValue (*)(NativeExtensionPlugin& bridge, const NativeArgs& args);

JavaValue Text(const NativeArgs& args, std::size_t index, std::string_view op) {
  return JavaValue::String(StringArg(args, index, op));
}

std::string Plain(const NativeArgs& args, std::size_t index, std::string_view op) {
  return StringArg(args, index, op).value_or("");
}

void CallPartner(std::string_view method, JavaArgs args = {}) {
  AndroidDevTools::CallJavaStatic(NativeExtensionPlugin::qrta_JavaClazz, method, std::move(args));
}

}  // namespace

std::string NativeExtensionPlugin::req_url() {
  const PlatformConfig& config = PlatformConfig::Get();
  return "http://" + config.partnerHost + ":" + std::to_string(config.partnerPort) + kRoleInfoPath;
}

NativeValue NativeExtensionPlugin::TryCallNative(std::string_view method, const NativeArgs& args) {
  static const std::map<std::string, Operation, std::less<>> kTable = {
      {"QuitGame",
       [](NativeExtensionPlugin&, const NativeArgs&) -> NativeValue {
         CallPartner("quitGame");
         return {};
       }},
      {"AutoLogin",
       [](NativeExtensionPlugin& bridge, const NativeArgs& a) -> NativeValue {
         auto listener = bridge.MakeListener(LoginHandler(CallbackArg(a, 0, "AutoLogin")));
         CallPartner("autoLogin", {JavaValue::Proxy(std::move(listener))});
         return {};
       }},
      {"ChangeAccount",
       [](NativeExtensionPlugin& bridge, const NativeArgs& a) -> NativeValue {
         auto listener = bridge.MakeListener(LoginHandler(CallbackArg(a, 0, "ChangeAccount")));
         CallPartner("changeAccount", {JavaValue::Proxy(std::move(listener))});
         return {};
       }},
      {"Pay",
       [](NativeExtensionPlugin& bridge, const NativeArgs& a) -> NativeValue {
         // Every argument is checked before anything is sent; 0, 3, 6 and 8 are not sent.
         for (std::size_t i : {0u, 3u, 6u, 8u}) StringArg(a, i, "Pay");
         JavaValue price = Text(a, 1, "Pay");
         JavaValue serverId = Text(a, 2, "Pay");
         JavaValue roleName = Text(a, 4, "Pay");
         JavaValue roleLevel = Text(a, 5, "Pay");
         JavaValue outOrderId = Text(a, 7, "Pay");
         JavaValue serverName = Text(a, 9, "Pay");
         const ScriptCallback callback = CallbackArg(a, 10, "Pay");
         CallPartner("pay", {JavaValue::String(bridge.GetName()), std::move(serverId), std::move(roleLevel),
                             std::move(serverName), std::move(roleName), std::move(outOrderId), std::move(price),
                             JavaValue::String(std::string("1")), JavaValue::String(std::string("默认"))});
         // The partner's outcome reaches the game through its server; this answer only says the
         // request was handed over, so nothing may be granted on it.
         if (callback) callback(R"({"code":1})");
         return {};
       }},
      {"Report",
       [](NativeExtensionPlugin&, const NativeArgs& a) -> NativeValue {
         RoleRecord record;
         record.ServerId = Plain(a, 0, "Report");
         record.RoleLevel = Plain(a, 1, "Report");
         record.ServerName = Plain(a, 2, "Report");
         record.RoleName = Plain(a, 3, "Report");
         record.user_id = Plain(a, 4, "Report");
         record.RoleId = Plain(a, 5, "Report");
         record.ChargeNum = Plain(a, 6, "Report");
         record.RoleVipLv = Plain(a, 7, "Report");
         CallPartner("levelUp", {Text(a, 0, "Report"), Text(a, 1, "Report"), Text(a, 2, "Report"), Text(a, 3, "Report")});
         UploadRoleInfo(std::move(record));
         return {};
       }},
  };
  if (auto it = kTable.find(method); it != kTable.end()) return it->second(*this, args);
  return NativeExtension::TryCallNative(method, args);
}

NativeValue NativeExtensionPlugin::GetValueNative(std::string_view name) {
  if (name == "sdk_value") return 2;
  if (name == "social_type") return TYPE_SOCIAL_PELLOR;
  return {};
}

bool NativeExtensionPlugin::isFuncNative(std::string_view name) {
  return name == "hometown" || name == "change_server" || name == "change_account" || name == "lod" ||
         name == "tpush";
}

void NativeExtensionPlugin::UploadRoleInfo(RoleRecord record) {
  const RoleInfoEnvelope envelope = BuildRoleInfoEnvelope(std::move(record), PlatformConfig::Get());
  engine::Log::Info("data = " + envelope.data);
  Loader::HttpCall call = detail::UploadCall("PUT", req_url());
  call.contentType = "application/json";
  call.body = ToJson(envelope);
  // No retry and no report: the partner's answer is not used.
  detail::SendUpload(std::move(call), nullptr);
}

void RegisterNativeExtensionPlugin() {
  engine::ClassBuilder<NativeExtensionPlugin>("NativeExtensionPlugin").Base<NativeExtension>();
}

}  // namespace Vantor::Platform
