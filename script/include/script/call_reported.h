#pragma once
// Calling scripts from C++ code that has no script below it to hand an error to (frame hooks, the
// per-frame passes of the loader, the chat session, the game-server link, worker results): every
// layer calls through script::CallReported, so a failing script function is treated the same
// wherever it was called from. The error, with its traceback, goes to the reporter of the server
// whose state raised it (ScriptServer::ReportError: the engine log by default, `vantor script`
// ends the run with exit 1).
//
//   if (onAppFocusFn) script::CallReported(onAppFocusFn, this, focused);
//   script::CallReported([&] { req->DispatchComplete(); });  // a delegate made from a script function
//
// Only script errors are caught: another exception passes through to the caller's own guard.
// Thread: main thread only, as every call into a script.

#include <functional>
#include <type_traits>
#include <utility>

#include "script/lua_error.h"
#include "script/lua_function.h"

namespace script {

// Hands the error to the reporter of the server whose state raised it; to the engine log (an error
// line with the traceback) when that server is gone or the error came from no state.
void ReportError(const LuaError& error);

// Calls fn with args: a LuaFunction through its Call, anything else (a delegate, a lambda that calls
// scripts) by invoking it. False when a script error was reported instead.
template <class F, class... A>
bool CallReported(F&& fn, A&&... args) {
  try {
    if constexpr (std::is_base_of_v<LuaRef, std::remove_cvref_t<F>>)
      fn.Call(args...);
    else
      std::invoke(std::forward<F>(fn), std::forward<A>(args)...);
    return true;
  } catch (const LuaError& error) {
    ReportError(error);
    return false;
  }
}

}  // namespace script
