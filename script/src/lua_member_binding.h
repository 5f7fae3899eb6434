#pragma once
// MemberBinding: what the closure of one bound member (method, constructor or operator) knows, made
// once when its class is exported and kept as the closure's first upvalue (a plain userdata).
//
// - Overload choice: for each small argument count, the one overload that takes that many arguments,
//   when there is exactly one, with the Lua type each argument must have to fit it for certain. A
//   call whose arguments have those types takes that overload at once; every other call goes through
//   engine::ResolveOverload, which gives the same answer (and the error when nothing fits). So the
//   general resolution, which asks the frame for every argument's kind, runs only for calls that
//   several overloads could take.
// - The result class: the class the member was exported for, whose instance metatable is the
//   closure's second upvalue, so that a result of that class (a constructor's, a vector operator's)
//   gets its metatable without a registry lookup.

#include <cstdint>

#include <lua.hpp>

#include "engine/core/type_registry.h"

namespace script::detail {

class LuaFrame;

struct MemberBinding {
  static constexpr int kFastArgs = 6;
  // Type codes besides Lua's own: any value fits; only the general test can tell.
  static constexpr std::int8_t kAnyType = 100;
  static constexpr std::int8_t kGeneralTest = -2;

  struct Sole {
    const engine::Overload* overload = nullptr;
    bool exact = false;  // every code is a Lua type: the check is one comparison per argument
    std::int8_t types[kFastArgs] = {};
  };

  const engine::MethodInfo* method = nullptr;
  const engine::ClassInfo* resultClass = nullptr;
  int arity = 0;  // operators: the operands read
  Sole sole[kFastArgs + 1];
};

// Pushes a new binding (a userdata) for m, exported as a member of cls.
MemberBinding& PushMemberBinding(lua_State* L, const engine::MethodInfo& m, const engine::ClassInfo& cls,
                                 int arity = 0);

// The overload this call runs (throws BindingError when none fits).
const engine::Overload& PickOverload(const MemberBinding& binding, LuaFrame& frame);

}  // namespace script::detail
