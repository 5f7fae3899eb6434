#pragma once
// Export of the type registry to a Lua state.
//
// For each class:
// - the class table at its path (namespaces are nested tables; global-namespace classes are
//   globals): static methods as functions in it, nested enums as tables of numbers, static properties
//   through its metatable's __index / __newindex, the constructor as its __call;
// - the instance metatable (kept in the registry under the ClassInfo): __index looks the key up in a
//   flattened member table (instance methods as functions, properties as light userdata naming the
//   PropertyInfo, inherited ones included, the nearest declaration winning), __newindex sets
//   properties, operators map to their metamethods, __tostring and __gc.
// Top-level enums become tables of numbers at their path.

#include <lua.hpp>

#include "engine/core/type_registry.h"

namespace script::detail {

// Exports every class of the registry (a snapshot taken now). Runs on the binding thread; touches
// only this state and the (read-only) registry.
void ExportRegistry(lua_State* L);
void ExportClass(lua_State* L, const engine::ClassInfo& cls);

}  // namespace script::detail
