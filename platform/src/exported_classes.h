#pragma once
// The platform layer's classes as the type registry knows them: one Register<Class>() at the bottom of
// each class's own source file, listed in order by RegisterPlatformExports (platform_exports.cpp).
// Each runs once; only that list calls them.

namespace Vantor::Platform {

void RegisterNativeExtensionBase();
void RegisterNativeExtension();
void RegisterNativeExtensionPlugin();
void RegisterLoginResultData();
void RegisterPReport();
void RegisterAdjustProxy();
void RegisterJPushManager();
void RegisterTPushManager();
void RegisterBuglyHelper();
void RegisterTalkingDataProxy();
void RegisterWebViewPlugin();
void RegisterWebViewMB();
void RegisterAudioClipPrefab();
void RegisterAudioSourcePrefab();
void RegisterAudioManager();
// Not a class: hands LuaHelper its native call (lua_helper_native_call.cpp).
void InstallLuaHelperNativeCall();

}  // namespace Vantor::Platform
