#pragma once
// Reading a script array from C++: its length (Lua's length operator) and an entry by 1-based index.
// A null table (or one of a closed state) has no rows. Main thread only.

#include <string>

#include "script/lua_function.h"

namespace Vantor::View {

int ScriptTableLength(const script::LuaTable& table);
// The entry at 1-based `index`; null for nil or a missing row.
script::LuaRef ScriptTableEntry(const script::LuaTable& table, int index);
// The entry as a table; null for nil. Another kind throws engine::BindingError naming `who`.
script::LuaTable ScriptTableEntryAsTable(const script::LuaTable& table, int index, const std::string& who);
// Runs `code` in state L as a chunk named `chunkName` and answers the function it
// returns; a compile or run error is reported (script::ReportError) and gives a null function.
script::LuaFunction CompileReturnedFunction(lua_State* L, const std::string& code, const std::string& chunkName);

}  // namespace Vantor::View
