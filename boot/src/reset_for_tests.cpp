#include "boot/reset_for_tests.h"

#include "boot/back_ground_download.h"
#include "boot/break_point_download.h"

namespace Vantor::Boot {

void ResetForTests() {
  Update::BackGroundDownload::BreakPointLength = Update::BackGroundDownload::kDefaultBreakPointLength;
  Update::BreakPointDownload::services = {};
  Update::BreakPointDownload::obbPrgUploadUrl.clear();
}

}  // namespace Vantor::Boot
