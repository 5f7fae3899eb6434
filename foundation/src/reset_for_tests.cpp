#include "foundation/reset_for_tests.h"

#include "files/folder_caches.h"
#include "foundation/database/thread_work_manager.h"
#include "foundation/diagnostics/runtime_performance.h"
#include "foundation/diagnostics/tlogger.h"
#include "foundation/text/localization.h"
#include "foundation/time/tick_manager.h"

namespace Vantor::Foundation {

void ResetForTests() {
  Utils::detail::ForgetFolders();
  Localization::SetTableSource(nullptr);
  Localization::Reset();
  TLogger::SetCrashReportLog(nullptr);
  RuntimePerformance::Clear();
  TickManager::Clear();
  ThreadWorkManager::FinishRetiredWorkers();
}

}  // namespace Vantor::Foundation
