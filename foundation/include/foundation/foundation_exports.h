#pragma once
// Registers the foundation's script-visible classes with the type registry (the engine's classes
// first), so that every script state bound afterwards sees them:
//   Vantor.Utils.CUtils, Vantor.Utils.Common, GUtility, TLogger, Vantor.Cryptograph.CryptographHelper,
//   Vantor.Cryptograph.DESHelper, Vantor.Cryptograph.KeyVData, Vector2i, Vector3i, VectorUtils,
//   Vantor.Utils.FileHelper, Vantor.Utils.ZipHelper, RuntimePerformance, SQLite (with its lock type
//   SQLiteLock), ServerConsole, Vantor.Localization; and, so that scenes naming them load, the
//   components Vantor.Utils.FPS, Vantor.Utils.ProfilerPanel, InvokeUWA, DebugLine, MoskAnim,
//   MoskBehaviour and MoskComponent.
// Idempotent; main thread, before the first script state binds.

#include <functional>
#include <string>

#include "script/lua_function.h"

namespace Vantor {

void RegisterFoundationExports();

// TLogger.UploadLog(appid, appkey, url, onComplete) for scripts: the upload needs the loader's HTTP path,
// which sits above this layer, so the loader installs the sender here. Without one the call logs a
// warning and does nothing. Main thread.
using TLoggerUploadExport =
    std::function<void(const std::string& appid, const std::string& appkey, const std::string& url,
                       script::LuaFunction onComplete)>;
void SetTLoggerUploadExport(TLoggerUploadExport send);

}  // namespace Vantor
