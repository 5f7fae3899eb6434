// LuaHelper.GCCollect collects the host's own state, the one the game's scripts run in; the foundation
// holds only the hook, as it does not link the host.

#include <lua.hpp>

#include "foundation/scripting/lua_helper.h"
#include "host/plua.h"

namespace Vantor {

namespace {

void CollectMainState() {
  if (!PLua::lua) return;
  if (lua_State* L = PLua::lua->State()) lua_gc(L, LUA_GCCOLLECT, 0);
}

}  // namespace

void InstallLuaHelperCollector() { Utils::LuaHelper::SetCollector(&CollectMainState); }

}  // namespace Vantor
