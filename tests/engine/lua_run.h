#pragma once
// Runs Lua code on a fresh script state bound on the main thread, with every exported class, the way a
// script sees the engine; a Lua error fails the test with its message and traceback. Needs a World
// (the test's) and the engine's classes registered.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "script/lua_error.h"
#include "script/script_server.h"

namespace engine_test {

inline void RunLua(const std::string& code) {
  script::StartOptions options;
  options.bindOnWorker = false;
  script::ScriptServer server;
  server.Start(std::move(options));
  ASSERT_TRUE(server.IsBound());
  try {
    server.DoString(code, "=test");
  } catch (const script::LuaError& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace engine_test
