#pragma once
// Registers the platform layer's script-visible classes with the type registry (after the engine's,
// audio and UI rectangle types included), so that every script state bound afterwards sees them:
//   NativeExtensionBase, NativeExtension, NativeExtensionPlugin, LoginResultData, PReport, AdjustProxy,
//   JPushManager, TPushManager, BuglyHelper, TalkingDataProxy, WebViewMB, WebViewPlugin, AudioManager,
//   AudioClipPrefab, AudioSourcePrefab.
// Idempotent; main thread, before the first script state binds. Script functions handed to these
// classes are only ever called on the main thread.

namespace Vantor::Platform {

void RegisterPlatformExports();

}  // namespace Vantor::Platform
