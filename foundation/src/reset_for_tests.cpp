/*
 * Clears the foundation's process-wide state between tests, one service after another, and
 * finishes retired database workers last.
 */
#include "foundation/reset_for_tests.h"

#include "files/folder_caches.h"
#include "foundation/database/thread_work_manager.h"
#include "foundation/diagnostics/runtime_performance.h"
#include "foundation/diagnostics/tlogger.h"
#include "foundation/scripting/lod_ctrl.h"
#include "foundation/scripting/lua_helper.h"
#include "foundation/text/localization.h"
#include "foundation/time/tick_manager.h"

namespace Vantor::Foundation {

void ResetForTests() {
  Utils::detail::ForgetFolders();
  // Passing nullptr takes out a table source set by a test; the crash report log below is detached
  // the same way.
  Localization::SetTableSource(nullptr);
  Localization::Reset();
  TLogger::SetCrashReportLog(nullptr);
  RuntimePerformance::Clear();
  TickManager::Clear();
  Utils::LODCtrl::ResetForTests();
  Utils::LuaHelper::ResetForTests();
  ThreadWorkManager::FinishRetiredWorkers();
}

}  // namespace Vantor::Foundation
