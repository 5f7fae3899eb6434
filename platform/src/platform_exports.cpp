// The platform layer's one list of its registered classes; each registration sits at the bottom of its
// class's own source file. Only what the scripts see (and what content sets on components) is
// registered; the C++ classes stay independent of the binding.

#include "platform/platform_exports.h"

#include <mutex>

#include "engine/core/engine_types.h"
#include "exported_classes.h"

namespace Vantor::Platform {

void RegisterPlatformExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::RegisterEngineTypes();
    RegisterNativeExtensionBase();
    RegisterNativeExtension();
    RegisterNativeExtensionPlugin();
    RegisterLoginResultData();
    RegisterPReport();
    RegisterAdjustProxy();
    RegisterJPushManager();
    RegisterTPushManager();
    RegisterBuglyHelper();
    RegisterTalkingDataProxy();
    RegisterWebViewPlugin();
    RegisterWebViewMB();
    RegisterAudioClipPrefab();
    RegisterAudioSourcePrefab();
    RegisterAudioManager();
    InstallLuaHelperNativeCall();
  });
}

}  // namespace Vantor::Platform
