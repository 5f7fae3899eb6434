#pragma once
// The per-state core shared by a server, its references and its trampolines, and the three
// boundary helpers every crossing goes through:
//
// - References: NewRef / FreeRef are the only callers of luaL_ref / luaL_unref, and count per state.
// - Lua -> C++: every bound lua_CFunction is Trampoline<Inner>. Inner does the work inside a C++
//   try (in Guard); an exception's message is parked in the core and Guard returns; only then, with
//   no C++ object alive in the frame, does the outer function push the message and call lua_error.
//   Inner code raises by throwing, never with luaL_error / luaL_check* (a long jump would skip its
//   destructors). The one hazard left is an allocation failure inside a push, which Lua reports by
//   long jump; the allocator treats that as fatal (see lua_state.cpp).
// - C++ -> Lua: ProtectedCall runs lua_pcall with a traceback handler and turns an error into
//   script::LuaError.

#include <functional>
#include <memory>
#include <string>

#include <lua.hpp>

#include "script/lua_error.h"

namespace script {
class ScriptServer;

namespace detail {

struct StateCore : std::enable_shared_from_this<StateCore> {
  lua_State* L = nullptr;  // null once the state is closed
  // The thread running the innermost bound call (a coroutine, or L); null when no script runs. Calls
  // from C++ into scripts go onto it, so a call made inside a coroutine stays on that coroutine.
  lua_State* running = nullptr;
  ScriptServer* server = nullptr;
  int refCount = 0;  // registry references alive, made through NewRef
  int callDepth = 0;  // ProtectedCalls under way (nesting through bound functions)
  // Carried from a trampoline's catch to its lua_error (see Guard).
  std::string pendingError;
  bool pendingErrorHasPosition = false;
  // Filled by the traceback handler for the ProtectedCall that is unwinding.
  std::string lastTraceback;
  std::function<void(int)> onExit;  // set: os.exit is replaced (SetExitHandler)
  // The identity caches of boxes (weak-valued tables; lua_box.cpp).
  int objectCacheRef = LUA_NOREF;
  int sharedCacheRef = LUA_NOREF;
};

// The core of a state made by a ScriptServer (kept as the allocator's user data).
inline StateCore& CoreOf(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return *static_cast<StateCore*>(ud);
}
// Where a call from C++ into the state goes now (see StateCore::running); null once closed.
inline lua_State* CallThread(const StateCore& core) { return core.L ? (core.running ? core.running : core.L) : nullptr; }
lua_State* NewState(StateCore& core);

// Pops the value on top and references it in the registry (LUA_REFNIL for nil, not counted).
int NewRef(lua_State* L);
void FreeRef(lua_State* L, int ref);

// Calls the function below its nargs arguments. On success leaves nresults results (LUA_MULTRET:
// all); on error the function and arguments are gone and LuaError is thrown. A script's exit request
// (os.exit under SetExitHandler) unwinds quietly: the outermost call returns with no results pushed
// beyond nils for a fixed nresults; a nested one throws ExitUnwind so the bound function between
// can pass it on.
void ProtectedCall(lua_State* L, int nargs, int nresults);
// Loads a chunk; throws LuaError with Lua's message when it does not compile. Pushes the function.
void LoadChunk(lua_State* L, const char* data, std::size_t size, const char* chunkName);

// Thrown through bound functions while an exit request unwinds nested calls.
struct ExitUnwind {};
// The error value that carries an exit request through Lua frames.
void PushExitSentinel(lua_State* L);
bool IsExitSentinel(lua_State* L, int index);

// Error text for a value that is not a string: "(error object is a table value)".
std::string ErrorText(lua_State* L, int index);

// ---- the Lua -> C++ boundary ----
using InnerFn = int (*)(lua_State* L);
// Called inside a catch: parks the exception being handled in the core and returns -1, or -2 for an
// exit request that is unwinding.
int ParkCurrentException(StateCore& core) noexcept;

// Runs Inner in a try, with L as the running thread. Returns its result count, or -1 (error parked
// in the core) / -2 (exit unwinding). noexcept: nothing escapes into Lua's frames. A template, so
// that each trampoline calls its inner function directly: this is on the path of every bound call.
template <InnerFn Inner>
int Guard(lua_State* L) noexcept {
  StateCore& core = CoreOf(L);
  lua_State* const outer = core.running;
  core.running = L;
  int n;
  try {
    n = Inner(L);
  } catch (...) {
    n = ParkCurrentException(core);
  }
  core.running = outer;
  return n;
}
// Pushes the parked error (with the caller's position) or the exit sentinel and raises it.
int RaiseParked(lua_State* L, int code);

template <InnerFn Inner>
int Trampoline(lua_State* L) {
  const int n = Guard<Inner>(L);
  if (n < 0) return RaiseParked(L, n);
  return n;
}

}  // namespace detail
}  // namespace script
