#pragma once
// A script coroutine run as an engine routine (engine/core/routine.h), for the `StartCoroutine` members
// that scripts call on objects which host routines.
//
//   sprite:StartCoroutine(function() ... coroutine.yield() ... coroutine.yield(0.5) ... end)
//
// `body` is a function (run in a new coroutine) or a coroutine made with coroutine.create. It runs at
// once up to its first yield. Each yield is a wait: a positive number waits that many seconds of
// scaled game time, anything else waits for the next frame. The routine ends when the coroutine
// returns or dies. A script error ends it and goes to the server's reporter (script::ReportError);
// an exit request (os.exit) ends it quietly. A value that is neither, or a coroutine that cannot be
// resumed, is a script error at the call (engine::BindingError from RunLuaCoroutine).
// Thread: main thread only.

#include "engine/core/routine.h"
#include "script/lua_function.h"

namespace script {

engine::Routine RunLuaCoroutine(const LuaRef& body);

}  // namespace script
