#pragma once
// The script host's classes as the type registry knows them: one Register<Class>() at the bottom of
// each class's own source file, listed in order by RegisterHostExports (host_exports.cpp). Each runs
// once; only that list calls them.

namespace Vantor {

void RegisterPLua();
void RegisterCoroutines();
void RegisterGameObjectBehavior();
void RegisterCodeVersion();
// Not a class: hands LuaHelper.GCCollect the host's state (lua_helper_collector.cpp).
void InstallLuaHelperCollector();

}  // namespace Vantor
