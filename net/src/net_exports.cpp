// The net layer's one list of its registered classes; each registration sits at the bottom of its
// class's own source file.

#include "net/net_exports.h"

#include <mutex>

#include "engine/core/engine_types.h"
#include "exported_classes.h"

namespace Vantor::Net {

void RegisterNetExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::RegisterEngineTypes();
    QNet::RegisterLuaPacket();
    QNet::RegisterKorNet();
    QNet::RegisterKorNetProxy();
    RegisterChatMsgType();
    RegisterChatElement();
    RegisterChatNet();
  });
}

}  // namespace Vantor::Net
