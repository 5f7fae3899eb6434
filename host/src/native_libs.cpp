// The registration classes of the native modules.

#include "host/native_libs.h"

#include "script/native_modules.h"

void SqliteLib::Reg(script::ModuleTable& table) { table["lsqlite3"] = &luaopen_lsqlite3; }

void CjsonLib::Reg(script::ModuleTable& table) { table["cjson"] = &luaopen_cjson; }
