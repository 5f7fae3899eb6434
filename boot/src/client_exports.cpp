#include "boot/client_exports.h"

#include "boot/download_exports.h"
#include "boot/script_host_exports.h"
#include "foundation/found2_exports.h"
#include "foundation/foundation_exports.h"
#include "loader/loader_core_exports.h"
#include "loader/loader_exports.h"
#include "net/chat_exports.h"
#include "net/net_exports.h"
#include "platform/platform_exports.h"

namespace Vantor {

void RegisterClientExports() {
  RegisterFoundationExports();
  RegisterFileAndDatabaseExports();
  Loader::RegisterLoaderClasses();
  Loader::RegisterLoaderCoreClasses();
  ::QNet::RegisterNetExports();
  Net::RegisterChatExports();
  Platform::RegisterPlatformExports();
  Update::RegisterDownloadExports();
  RegisterScriptHostTypes();
}

}  // namespace Vantor
