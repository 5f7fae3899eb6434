/*
 * Connects the boot classes to the Lua host and the platform layer through callbacks, so the
 * download and unpack classes need not call LoadingFirst or the platform code directly.
 * WireStartup has to run before those classes use the callbacks.
 */
#include "boot/startup_wiring.h"

#include <memory>

#include "boot/app_data_decomper.h"
#include "boot/break_point_download.h"
#include "boot/load_first_helper.h"
#include "boot/loading_first.h"
#include "boot/manifest_script_trust.h"
#include "host/plua.h"
#include "platform/analytics.h"
#include "platform/form_upload.h"
#include "platform/native_extension.h"
#include "platform/platform_config.h"

namespace Vantor::Boot {

void WireStartup() {
  PLua::SetReOpenHandler(&LoadFirstHelper::ReOpen);
  PLua::SetScriptTrust(std::make_shared<ManifestScriptTrust>());
  // Reads errorMsg at each call, so text that CheckUnpack sets later is still seen.
  Update::AppDataDecomper::SetErrorMsgSource([] { return LoadingFirst::errorMsg; });

  using Update::BreakPointDownload;
  BreakPointDownload::services.deviceId = [] {
    const Platform::NativeValue id = Platform::NativeExtension::TryCall("GetDeviceId");
    // An answer of another kind becomes an empty id.
    return id.GetKind() == Platform::NativeValue::Kind::String ? id.AsString() : std::string();
  };
  BreakPointDownload::services.funnelProgress = [](int index) { Platform::Analytics::OBBDownProgress(index); };
  BreakPointDownload::services.postForm = [](const std::string& url, const Update::FormFields& fields) {
    Platform::PostFormUpload(url, fields);
  };
  const Platform::PlatformConfig& config = Platform::PlatformConfig::Get();
  BreakPointDownload::obbPrgUploadUrl =
      config.statsHost.empty() ? std::string()
                               : "http://" + config.statsHost + ":" + std::to_string(config.statsPort) +
                                     BreakPointDownload::kReportPath;
}

}  // namespace Vantor::Boot
