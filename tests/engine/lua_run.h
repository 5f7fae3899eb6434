#pragma once
// Runs Lua code on a fresh script state bound on the main thread, with every exported class, the way a
// script sees the engine; a Lua error fails the test with its message and traceback. Needs a World
// (the test's) and the engine's classes registered.

#include <gtest/gtest.h>

#include <string>

#include "test_support/script_runner.h"

namespace engine_test {

inline void RunLua(const std::string& code) {
  vantor_test::ScriptRunner lua;
  ASSERT_NO_FATAL_FAILURE(lua.Start());
  lua.Run(code);
}

}  // namespace engine_test
