/*
 * Puts the static state of the boot classes back to its defaults, so that one test's settings do
 * not reach the next.
 */
#include "boot/reset_for_tests.h"

#include "boot/app_data_decomper.h"
#include "boot/back_ground_download.h"
#include "boot/break_point_download.h"
#include "boot/load_first_helper.h"
#include "boot/loading_first.h"

namespace Vantor::Boot {

void ResetForTests() {
  Update::AppDataDecomper::SetErrorMsgSource(nullptr);
  Update::BackGroundDownload::BreakPointLength = Update::BackGroundDownload::kDefaultBreakPointLength;
  // Drops the callbacks that WireStartup installed.
  Update::BreakPointDownload::services = {};
  Update::BreakPointDownload::obbPrgUploadUrl.clear();
  LoadingFirst::errorMsg.reset();
  LoadFirstHelper::Reset();
}

}  // namespace Vantor::Boot
