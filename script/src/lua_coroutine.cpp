// Script coroutines as engine routines (lua_coroutine.h).
//
// The coroutine is held by a registry reference for the routine's life; stopping the routine drops
// the reference, and Lua collects the suspended coroutine. lua_resume is itself a protected call, so
// an error inside the coroutine never long-jumps through this C++ frame.

#include "script/lua_coroutine.h"

#include <string>

#include "lua_state.h"
#include "script/call_reported.h"

namespace script {
namespace {

// The coroutine's thread, or null once the state is closed.
lua_State* ThreadOf(const LuaRef& co) {
  lua_State* L = co.State();
  if (!L) return nullptr;
  co.Push(L);
  lua_State* thread = lua_tothread(L, -1);
  lua_pop(L, 1);
  return thread;
}

// A fresh coroutine holds its function; a suspended one has yielded. Anything else (dead, failed) must
// not reach lua_resume, which in 5.1 would call whatever lies on an empty stack.
bool Resumable(lua_State* thread) {
  return lua_status(thread) == LUA_YIELD || (lua_status(thread) == 0 && lua_gettop(thread) > 0);
}

// Resumes once. True with `seconds` set when the coroutine yielded; false when it ended (returned,
// failed with the error reported, or was left by an exit request).
bool ResumeOnce(const LuaRef& co, float& seconds) {
  lua_State* thread = ThreadOf(co);
  if (!thread || !Resumable(thread)) return false;
  detail::StateCore& core = detail::CoreOf(thread);
  const int status = lua_resume(thread, 0);
  if (status == LUA_YIELD) {
    seconds = lua_gettop(thread) > 0 && lua_type(thread, 1) == LUA_TNUMBER ? static_cast<float>(lua_tonumber(thread, 1)) : 0.0f;
    lua_settop(thread, 0);
    return true;
  }
  if (status != 0 && !detail::IsExitSentinel(thread, -1)) {
    std::string message = status == LUA_ERRMEM ? std::string("not enough memory") : detail::ErrorText(thread, -1);
    ReportError(LuaError(std::move(message), {}, core.weak_from_this()));
  }
  lua_settop(thread, 0);
  return false;
}

engine::Routine Drive(LuaRef co) {
  float seconds = 0.0f;
  while (ResumeOnce(co, seconds)) {
    if (seconds > 0.0f)
      co_await engine::WaitForSeconds{seconds};
    else
      co_await engine::NextFrame{};
  }
}

}  // namespace

engine::Routine RunLuaCoroutine(const LuaRef& body) {
  lua_State* L = body.State();
  if (!L) throw engine::BindingError("StartCoroutine needs a function or a coroutine, got nil");
  const int top = lua_gettop(L);
  body.Push(L);
  LuaRef co;
  if (lua_isfunction(L, -1)) {
    lua_State* thread = lua_newthread(L);
    lua_pushvalue(L, -2);
    lua_xmove(L, thread, 1);
    co = LuaRef::FromStack(L, -1);
  } else if (lua_isthread(L, -1)) {
    lua_State* thread = lua_tothread(L, -1);
    if (!Resumable(thread)) {
      lua_settop(L, top);
      throw engine::BindingError("StartCoroutine: the coroutine cannot be resumed");
    }
    co = LuaRef::FromStack(L, -1);
  }
  lua_settop(L, top);
  if (!co) throw engine::BindingError("StartCoroutine needs a function or a coroutine");
  return Drive(std::move(co));
}

}  // namespace script
