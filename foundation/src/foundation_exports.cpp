// The foundation's one list of its registered classes; each registration sits at the bottom of its
// class's own source file.

#include "foundation/foundation_exports.h"

#include <mutex>

#include "engine/core/engine_types.h"
#include "exported_classes.h"

namespace Vantor {

// Later calls return without registering again, and concurrent ones wait for the first to end. If
// a registration throws, the flag stays unset and the next call starts the list from the top.
void RegisterFoundationExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Classes further down have engine types in their signatures, such as the engine::Vector3
    // taken by Convert of Vector3i, so the engine types go in first.
    engine::RegisterEngineTypes();
    Utils::RegisterCUtils();
    Utils::RegisterCommon();
    RegisterGUtility();
    RegisterTLogger();
    Cryptograph::RegisterCryptographHelper();
    Cryptograph::RegisterKeyVData();
    Cryptograph::RegisterDESHelper();
    RegisterVector2i();
    RegisterVector3i();
    RegisterVectorUtils();
    Utils::RegisterFileHelper();
    Utils::RegisterZipHelper();
    RegisterRuntimePerformance();
    RegisterServerConsole();
    Utils::RegisterFPS();
    Utils::RegisterProfilerPanel();
    RegisterPlaceholderComponents();
    RegisterSQLiteLock();
    RegisterSQLite();
    RegisterLocalization();
    RegisterReferGameObjects();
    Utils::RegisterClassType();
    Utils::RegisterDateTime();
    Utils::RegisterDateTimeUtil();
    Utils::RegisterDontDestroyOnLoaded();
    Utils::RegisterExtensionMethods();
    Utils::RegisterLightHelper();
    Utils::RegisterLODCtrl();
    Utils::RegisterLuaHelper();
  });
}

}  // namespace Vantor
