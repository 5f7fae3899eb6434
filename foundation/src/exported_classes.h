#pragma once
// The foundation's classes as the type registry knows them: one Register<Class>() at the bottom of
// each class's own source file, listed in order by RegisterFoundationExports (foundation_exports.cpp).
// Each runs once; only that list calls them.

namespace Vantor {

void RegisterGUtility();
void RegisterTLogger();
void RegisterVector2i();
void RegisterVector3i();
void RegisterVectorUtils();
void RegisterRuntimePerformance();
void RegisterServerConsole();
// InvokeUWA, DebugLine, MoskAnim, MoskBehaviour, MoskComponent: no members, kept so that scenes
// naming them load.
void RegisterPlaceholderComponents();
void RegisterSQLiteLock();
void RegisterSQLite();
void RegisterLocalization();
void RegisterReferGameObjects();

namespace Utils {
void RegisterCUtils();
void RegisterCommon();
void RegisterFileHelper();
void RegisterZipHelper();
void RegisterFPS();
void RegisterProfilerPanel();
void RegisterClassType();
void RegisterDateTime();
void RegisterDateTimeUtil();
void RegisterDontDestroyOnLoaded();
void RegisterExtensionMethods();
void RegisterLightHelper();
void RegisterLODCtrl();
void RegisterLuaHelper();
}  // namespace Utils

namespace Cryptograph {
void RegisterCryptographHelper();
void RegisterKeyVData();
void RegisterDESHelper();
}  // namespace Cryptograph

}  // namespace Vantor
