// The start-up layer's one list of its registered classes; each registration sits at the bottom of its
// class's own source file.

#include "boot/boot_exports.h"

#include <mutex>

#include "exported_classes.h"
#include "loader/loader_exports.h"

namespace Vantor {

void RegisterBootExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    Loader::RegisterLoaderExports();
    Update::RegisterAppDataDecomper();
    Update::RegisterBackGroundDownload();
    Update::RegisterAutoHotResDownLoad();
    Update::RegisterBreakPointDownload();
    Boot::RegisterConfigs();
    Boot::RegisterLoadFirstHelper();
    Boot::RegisterLoadingFirst();
    Boot::RegisterPlayMovie();
  });
}

}  // namespace Vantor
