#include "boot/client_exports.h"

#include "boot/download_exports.h"
#include "boot/script_host_exports.h"
#include "foundation/found2_exports.h"
#include "foundation/foundation_exports.h"
#include "loader/loader_exports.h"
#include "net/chat_exports.h"
#include "net/net_exports.h"

namespace Vantor {

void RegisterClientExports() {
  RegisterFoundationExports();
  RegisterFileAndDatabaseExports();
  Loader::RegisterLoaderClasses();
  ::QNet::RegisterNetExports();
  Net::RegisterChatExports();
  Update::RegisterDownloadExports();
  RegisterScriptHostTypes();
}

}  // namespace Vantor
