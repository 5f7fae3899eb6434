#include "boot/client_exports.h"

#include "boot/boot_exports.h"
#include "foundation/foundation_exports.h"
#include "host/host_exports.h"
#include "loader/loader_exports.h"
#include "net/net_exports.h"
#include "platform/platform_exports.h"
#include "view/view_exports.h"

namespace Vantor {

void RegisterClientExports() {
  RegisterFoundationExports();
  Loader::RegisterLoaderExports();
  Net::RegisterNetExports();
  Platform::RegisterPlatformExports();
  View::RegisterViewExports();
  RegisterBootExports();
  RegisterHostExports();
}

}  // namespace Vantor
