// The state core, the reference helper and both directions of the boundary (see lua_state.h).

#include "lua_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace script::detail {

namespace {

// Lua reports a failed allocation by long jump from wherever it happened, which inside bound C++ code
// would skip destructors. A client that runs out of memory cannot go on anyway, so the allocator
// stops the process instead and no memory error ever unwinds.
void* Allocate(void* ud, void* ptr, std::size_t, std::size_t newSize) {
  (void)ud;
  if (newSize == 0) {
    std::free(ptr);
    return nullptr;
  }
  void* p = std::realloc(ptr, newSize);
  if (!p) {
    std::fputs("fatal: the Lua state ran out of memory\n", stderr);
    std::abort();
  }
  return p;
}

int Panic(lua_State* L) {
  std::fprintf(stderr, "fatal: unprotected Lua error: %s\n", lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
  std::abort();
}

char gExitSentinel;  // its address marks an exit request travelling as an error value

constexpr int kTracebackHead = 12;  // levels shown before "..."
constexpr int kTracebackTail = 10;  // levels shown at the end

void AppendLevel(std::string& out, const lua_Debug& ar) {
  out += "\n\t";
  out += ar.short_src;
  out += ':';
  if (ar.currentline > 0) out += std::to_string(ar.currentline) + ":";
  if (ar.namewhat && *ar.namewhat != '\0') {
    out += " in function '";
    out += ar.name ? ar.name : "?";
    out += "'";
  } else if (*ar.what == 'm') {
    out += " in main chunk";
  } else if (*ar.what == 'C' || *ar.what == 't') {
    out += " ?";
  } else {
    out += " in function <";
    out += ar.short_src;
    out += ":" + std::to_string(ar.linedefined) + ">";
  }
}

// The message handler of ProtectedCall: records the traceback in the core and returns the error
// value unchanged. Written like Lua's own debug.traceback, with no call that can raise.
int TracebackHandler(lua_State* L) {
  if (IsExitSentinel(L, 1)) return 1;
  try {
    std::string tb = "stack traceback:";
    lua_Debug ar;
    int depth = 1;  // levels 1 .. depth-1 exist
    while (lua_getstack(L, depth, &ar)) ++depth;
    const bool cut = depth - 1 > kTracebackHead + kTracebackTail;
    for (int level = 1; level < depth; ++level) {
      if (cut && level == kTracebackHead + 1) {
        tb += "\n\t...";
        level = depth - kTracebackTail - 1;  // the loop's step lands on the first of the last levels
        continue;
      }
      lua_getstack(L, level, &ar);
      lua_getinfo(L, "Snl", &ar);
      AppendLevel(tb, ar);
    }
    CoreOf(L).lastTraceback = std::move(tb);
  } catch (...) {
    CoreOf(L).lastTraceback.clear();
  }
  return 1;
}

void ParkMessage(StateCore& core, const char* message, bool hasPosition) noexcept {
  try {
    core.pendingError.assign(message);
  } catch (...) {
    core.pendingError.clear();
  }
  core.pendingErrorHasPosition = hasPosition;
}

}  // namespace

lua_State* NewState(StateCore& core) {
  lua_State* L = lua_newstate(&Allocate, &core);
  if (!L) throw std::bad_alloc();
  lua_atpanic(L, &Panic);
  core.L = L;
  return L;
}

int NewRef(lua_State* L) {
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return LUA_REFNIL;
  }
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  ++CoreOf(L).refCount;
  return ref;
}

void FreeRef(lua_State* L, int ref) {
  if (ref == LUA_REFNIL || ref == LUA_NOREF) return;
  luaL_unref(L, LUA_REGISTRYINDEX, ref);
  --CoreOf(L).refCount;
}

void PushExitSentinel(lua_State* L) { lua_pushlightuserdata(L, &gExitSentinel); }

bool IsExitSentinel(lua_State* L, int index) {
  return lua_type(L, index) == LUA_TLIGHTUSERDATA && lua_touserdata(L, index) == &gExitSentinel;
}

std::string ErrorText(lua_State* L, int index) {
  const int t = lua_type(L, index);
  if (t == LUA_TSTRING || t == LUA_TNUMBER) {
    std::size_t n = 0;
    const char* s = lua_tolstring(L, index, &n);
    return std::string(s, n);
  }
  return std::string("(error object is a ") + lua_typename(L, t) + " value)";
}

void ProtectedCall(lua_State* L, int nargs, int nresults) {
  StateCore& core = CoreOf(L);
  const int handler = lua_gettop(L) - nargs;
  lua_pushcfunction(L, &TracebackHandler);
  lua_insert(L, handler);
  ++core.callDepth;
  const int status = lua_pcall(L, nargs, nresults, handler);
  --core.callDepth;
  lua_remove(L, handler);
  if (status == 0) return;

  if (IsExitSentinel(L, -1)) {
    lua_pop(L, 1);
    core.lastTraceback.clear();
    if (core.callDepth > 0) throw ExitUnwind{};
    for (int i = 0; i < nresults; ++i) lua_pushnil(L);
    return;
  }
  std::string message = status == LUA_ERRMEM ? std::string("not enough memory") : ErrorText(L, -1);
  lua_pop(L, 1);
  std::string traceback = std::move(core.lastTraceback);
  core.lastTraceback.clear();
  throw LuaError(std::move(message), std::move(traceback), core.weak_from_this());
}

void LoadChunk(lua_State* L, const char* data, std::size_t size, const char* chunkName) {
  if (luaL_loadbuffer(L, data, size, chunkName) == 0) return;
  std::string message = ErrorText(L, -1);
  lua_pop(L, 1);
  throw LuaError(std::move(message), {}, CoreOf(L).weak_from_this());
}

int ParkCurrentException(StateCore& core) noexcept {
  try {
    throw;
  } catch (const ExitUnwind&) {
    return -2;
  } catch (const LuaError& e) {
    // A script error from a nested call already names its own position.
    ParkMessage(core, e.Message().c_str(), true);
  } catch (const std::exception& e) {
    ParkMessage(core, e.what(), false);
  } catch (...) {
    ParkMessage(core, "unknown C++ exception", false);
  }
  return -1;
}

int RaiseParked(lua_State* L, int code) {
  if (code == -2) {
    PushExitSentinel(L);
    return lua_error(L);
  }
  StateCore& core = CoreOf(L);
  if (core.pendingErrorHasPosition) {
    lua_pushlstring(L, core.pendingError.data(), core.pendingError.size());
  } else {
    luaL_where(L, 1);
    lua_pushlstring(L, core.pendingError.data(), core.pendingError.size());
    lua_concat(L, 2);
  }
  return lua_error(L);
}

}  // namespace script::detail
