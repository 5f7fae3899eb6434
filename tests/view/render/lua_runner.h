#pragma once
// A script state bound on the test's thread with every registered class exported, for render tests
// that drive components from Lua: Run fails the test on a Lua error, Error returns its message.

#include <string>

#include "engine/core/type_variant.h"
#include "test_support/script_runner.h"

namespace view_render_test {

class LuaRunner : public vantor_test::ScriptRunner {
 public:
  // The message of the Lua error that `code` raises; "no error" when it runs through.
  std::string Error(const std::string& code) {
    std::string message = Fails(code);
    return message.empty() ? "no error" : message;
  }
  engine::Variant Global(const char* name) { return Server().GetGlobal(name); }
};

}  // namespace view_render_test
