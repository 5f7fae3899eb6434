#include "boot/client_exports.h"

#include "boot/download_exports.h"
#include "host/script_host_exports.h"
#include "foundation/file_and_database_exports.h"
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
