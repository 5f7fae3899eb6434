/*
 * Reads script arrays and compiles small script functions through the raw Lua stack. Each function
 * leaves the stack at the height it found, on failure too, and takes its result off the stack into
 * a C++ value before popping.
 */
#include "script_table_rows.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "engine/core/type_frame.h"
#include "script/call_reported.h"

namespace Vantor::View {

int ScriptTableLength(const script::LuaTable& table) {
  lua_State* L = table.State();
  if (!L) return 0;
  table.Push(L);
  const int n = lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
  lua_pop(L, 1);
  return n;
}

script::LuaRef ScriptTableEntry(const script::LuaTable& table, int index) {
  lua_State* L = table.State();
  if (!L) return {};
  table.Push(L);
  // A raw read, so an __index metamethod on the table is not consulted.
  lua_rawgeti(L, -1, index);
  script::LuaRef entry = script::LuaRef::FromStack(L, -1);
  lua_pop(L, 2);
  return entry;
}

script::LuaTable ScriptTableEntryAsTable(const script::LuaTable& table, int index, const std::string& who) {
  lua_State* L = table.State();
  if (!L) return {};
  table.Push(L);
  lua_rawgeti(L, -1, index);
  const int type = lua_type(L, -1);
  if (type != LUA_TTABLE && type != LUA_TNIL) {
    const std::string kind = lua_typename(L, type);
    // The entry and the table are popped before the throw, which would otherwise leave both on the
    // stack.
    lua_pop(L, 2);
    throw engine::BindingError(who + ": entry " + std::to_string(index) + " is a " + kind + ", not a table");
  }
  script::LuaTable entry = script::LuaTable::FromStack(L, -1);
  lua_pop(L, 2);
  return entry;
}

script::LuaFunction CompileReturnedFunction(lua_State* L, const std::string& code, const std::string& chunkName) {
  if (!L) return {};
  const int top = lua_gettop(L);
  // Either failing call leaves its error value on top. A value that is neither string nor number
  // gives a null message, hence the fallback text.
  if (luaL_loadbuffer(L, code.data(), code.size(), chunkName.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    const char* message = lua_tostring(L, -1);
    script::ReportError(script::LuaError(message ? message : "error in " + chunkName, ""));
    // The stack is reset only after reporting, since message points into a string that the stack
    // keeps alive.
    lua_settop(L, top);
    return {};
  }
  script::LuaFunction fn = script::LuaFunction::FromStack(L, -1);
  lua_settop(L, top);
  return fn;
}

}  // namespace Vantor::View
