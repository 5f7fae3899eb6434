// The script host's one list of its registered classes; each registration sits at the bottom of its
// class's own source file.

#include "host/host_exports.h"

#include <mutex>

#include "engine/core/engine_types.h"
#include "exported_classes.h"

namespace Vantor {

void RegisterHostExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::RegisterEngineTypes();
    RegisterPLua();
    RegisterCoroutines();
    RegisterGameObjectBehavior();
    RegisterCodeVersion();
    InstallLuaHelperCollector();
  });
}

}  // namespace Vantor
