#include "boot/reset_for_tests.h"

#include "boot/app_data_decomper.h"
#include "boot/back_ground_download.h"
#include "boot/break_point_download.h"

namespace Vantor::Boot {

void ResetForTests() {
  Update::AppDataDecomper::SetErrorMsgSource(nullptr);
  Update::BackGroundDownload::BreakPointLength = Update::BackGroundDownload::kDefaultBreakPointLength;
  Update::BreakPointDownload::services = {};
  Update::BreakPointDownload::obbPrgUploadUrl.clear();
}

}  // namespace Vantor::Boot
