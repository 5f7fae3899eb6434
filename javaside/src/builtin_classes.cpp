#include "builtin_classes.h"

#include <memory>
#include <string>

#include "javaside/analytics_sdk.h"
#include "javaside/attribution_sdk.h"
#include "javaside/crash_report_sdk.h"
#include "javaside/game_application.h"
#include "javaside/http_dns_resolver.h"
#include "javaside/java_names.h"
#include "javaside/java_runtime.h"
#include "javaside/n_player_activity.h"
#include "javaside/napi.h"
#include "javaside/notification_utils.h"
#include "javaside/obb_downloader_plugin.h"
#include "javaside/qrta_sdk_plugin.h"
#include "javaside/tpush_plugin.h"

namespace javaside::detail {

void RegisterBuiltInClasses(JavaRuntime& runtime) {
  runtime.DefineInterface(
      {std::string(kEventListener), {{"callback", JavaSignature{JavaType::Null, {JavaParam::Of(JavaType::String)}}}}});
  runtime.DefineInterface({std::string(kCrashExtrasHandler), {{"getExtras", JavaSignature{JavaType::StringArray, {}}}}});
  runtime.DefineInterface({std::string(kRunnable), {{"run", JavaSignature{JavaType::Null, {}}}}});

  runtime.RegisterClass(std::make_unique<Napi>(runtime));
  runtime.RegisterClass(std::make_unique<QrtaSdkPlugin>(runtime));
  runtime.RegisterClass(std::make_unique<NotificationUtils>());
  runtime.RegisterClass(std::make_unique<ObbDownloaderPlugin>(runtime.Settings()));
  runtime.RegisterClass(std::make_unique<TPushPlugin>());
  runtime.RegisterClass(std::make_unique<GameApplication>());
  runtime.RegisterClass(std::make_unique<CrashReportSdk>(runtime));
  runtime.RegisterClass(std::make_unique<AnalyticsSdk>());
  runtime.RegisterClass(std::make_unique<AttributionSdk>());
  runtime.RegisterClass(std::make_unique<HttpDnsResolver>());
  runtime.RegisterClass(std::make_unique<HttpDnsBeacon>());
  runtime.RegisterClass(std::make_unique<NPlayerActivity>(runtime));
}

}  // namespace javaside::detail
