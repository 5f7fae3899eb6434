#pragma once
// A script state bound on the test's thread with every registered class exported, for render tests
// that drive components from Lua: Run fails the test on a Lua error, Error returns its message.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script/lua_error.h"
#include "script/script_server.h"

namespace view_render_test {

class LuaRunner {
 public:
  // Call from SetUp (it asserts).
  void Start() {
    script::StartOptions options;
    options.bindOnWorker = false;
    server_ = std::make_unique<script::ScriptServer>();
    server_->Start(std::move(options));
    ASSERT_TRUE(server_->IsBound());
  }
  void Stop() { server_.reset(); }

  void Run(const std::string& code) {
    try {
      server_->DoString(code, "=test");
    } catch (const script::LuaError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // The message of the Lua error that `code` raises; "no error" when it runs through.
  std::string Error(const std::string& code) {
    try {
      server_->DoString(code, "=test");
    } catch (const script::LuaError& e) {
      return e.Message();
    }
    return "no error";
  }
  engine::Variant Global(const char* name) { return server_->GetGlobal(name); }
  script::ScriptServer& Server() { return *server_; }

 private:
  std::unique_ptr<script::ScriptServer> server_;
};

}  // namespace view_render_test
