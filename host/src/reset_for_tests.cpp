#include "host/reset_for_tests.h"

#include "host/plua.h"

namespace Vantor::Host {

void ResetForTests() {
  PLua::DestoryLua();
  PLua::SetScriptTrust(nullptr);
  PLua::SetEntryChunk("", "");
  PLua::SetReOpenHandler(nullptr);
  PLua::SetServerSetup(nullptr);
  PLua::enterLua = PLua::kDefaultEnterLua;
  PLua::is_destroy = false;
}

}  // namespace Vantor::Host
