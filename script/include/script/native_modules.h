#pragma once
// The native modules the binding layer offers to registration classes (ScriptServer's
// StartOptions::nativeModules): "lsqlite3" (ours, on the SQLite C API) and "cjson" (Debian's
// lua-cjson). Each opener is a lua_CFunction for package.preload.

struct lua_State;

extern "C" {
// The "lsqlite3" module: open, open_memory, database and statement objects and the result codes.
// See lua_sqlite3.cpp for the surface.
int luaopen_lsqlite3(lua_State* L);
// lua-cjson's opener (liblua5.1-cjson).
int luaopen_cjson(lua_State* L);
}
