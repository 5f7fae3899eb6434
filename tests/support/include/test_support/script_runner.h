#pragma once
// Runs Lua chunks for script-driven tests: Run turns a script::LuaError into a test failure with its
// message and traceback, Fails returns the error's message ("" when the chunk runs through).
//
// Owning: Start() makes a server bound on the calling thread with every registered class exported
// (call it from SetUp or the test body: it asserts the binding). Borrowing: construct it with a server
// the test already started. Tests that include it link vantor_script.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/assert.h"
#include "script/lua_error.h"
#include "script/script_server.h"

namespace vantor_test {

class ScriptRunner {
 public:
  ScriptRunner() = default;
  explicit ScriptRunner(script::ScriptServer& server) : server_(&server) {}
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  void Start(script::StartOptions options = {}) {
    options.bindOnWorker = false;
    owned_ = std::make_unique<script::ScriptServer>();
    server_ = owned_.get();
    server_->Start(std::move(options));
    ASSERT_TRUE(server_->IsBound());
  }
  // Closes an owned server (a borrowed one is only let go).
  void Stop() {
    server_ = nullptr;
    owned_.reset();
  }

  void Run(const std::string& code, std::string_view chunkName = "=test") {
    try {
      Server().DoString(code, chunkName);
    } catch (const script::LuaError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  std::string Fails(const std::string& code, std::string_view chunkName = "=test") {
    try {
      Server().DoString(code, chunkName);
    } catch (const script::LuaError& e) {
      return e.Message();
    }
    return "";
  }

  script::ScriptServer& Server() {
    VANTOR_ASSERT(server_ != nullptr, "the runner has no server: call Start() first");
    return *server_;
  }

 private:
  std::unique_ptr<script::ScriptServer> owned_;
  script::ScriptServer* server_ = nullptr;
};

}  // namespace vantor_test
