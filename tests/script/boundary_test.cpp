// The boundary both ways: C++ exceptions inside bound calls become Lua errors, Lua errors inside
// C++-called functions become LuaError with message and traceback, nothing is skipped or leaked on
// the way (run under ASan), references are counted and die with their state, and an exit request
// unwinds cleanly.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "script_fixture.h"

namespace script_test {
namespace {

using BoundaryTest = ScriptFixture;

TEST_F(BoundaryTest, CppExceptionBecomesLuaErrorAfterDestructorsRan) {
  LiveCount::alive = 0;
  Run(R"lua(
    local c = Vantor.Test.Counter()
    local ok, err = pcall(c.Fail, c)
    assert(not ok and err == "counter failed", err)
    ok, err = pcall(function() c:Fail() end)
    assert(not ok and err == "test:5: counter failed", err)
  )lua");
  EXPECT_EQ(LiveCount::alive, 0);
}

TEST_F(BoundaryTest, LuaErrorReachesCppWithMessageAndTraceback) {
  Run(R"lua(
    function inner() error("deep trouble") end
    function outer() inner() end
  )lua");
  script::LuaFunction outer = server_->GetFunction("outer");
  ASSERT_TRUE(outer);
  try {
    outer.Call();
    FAIL() << "no error";
  } catch (const script::LuaError& e) {
    EXPECT_EQ(e.Message(), "test:2: deep trouble");
    EXPECT_NE(e.Traceback().find("stack traceback:"), std::string::npos);
    EXPECT_NE(e.Traceback().find("in function 'inner'"), std::string::npos) << e.Traceback();
    EXPECT_NE(e.Traceback().find("test:3: in function <test:3>"), std::string::npos) << e.Traceback();
    EXPECT_NE(std::string(e.what()).find("deep trouble\nstack traceback:"), std::string::npos);
  }
}

TEST_F(BoundaryTest, ErrorsCrossBothWaysThroughNestedCalls) {
  LiveCount::alive = 0;
  // Lua -> C++ (CallBack, with a live guard) -> Lua (errors) -> back out through C++ into Lua.
  Run(R"lua(
    local c = Vantor.Test.Counter()
    c.callback = function(n) error("callback " .. n) end
    local ok, err = pcall(c.CallBack, c, 7)
    assert(not ok and err == "test:3: callback 7", err)
    c.callback = nil
  )lua");
  EXPECT_EQ(LiveCount::alive, 0);
  // C++ -> Lua -> C++ (throws) -> Lua error -> LuaError in C++.
  Run("function callsFail() Vantor.Test.Counter():Fail() end");
  try {
    server_->GetFunction("callsFail").Call();
    FAIL() << "no error";
  } catch (const script::LuaError& e) {
    EXPECT_EQ(e.Message(), "test:1: counter failed");
  }
  EXPECT_EQ(LiveCount::alive, 0);
}

TEST_F(BoundaryTest, CompileErrorsAndNonStringErrors) {
  try {
    server_->DoString("local x = = 1", "=broken");
    FAIL() << "no error";
  } catch (const script::LuaError& e) {
    EXPECT_NE(e.Message().find("broken:1:"), std::string::npos) << e.Message();
    EXPECT_TRUE(e.Traceback().empty());
  }
  EXPECT_EQ(ErrorOf("error({})"), "(error object is a table value)");
  EXPECT_EQ(ErrorOf("error(42, 0)"), "42");
}

TEST_F(BoundaryTest, ReferencesAreCountedAndReleased) {
  const int before = server_->ReferenceCount();
  Run("function f(a, b) return a + b end");
  {
    script::LuaFunction f = server_->GetFunction("f");
    script::LuaFunction copy = f;  // copies share one reference
    EXPECT_EQ(server_->ReferenceCount(), before + 1);
    EXPECT_EQ(f.Invoke<int>(2, 3), 5);
    script::LuaRef other = server_->Require("string");
    EXPECT_EQ(server_->ReferenceCount(), before + 2);
  }
  EXPECT_EQ(server_->ReferenceCount(), before);
  // Delegates held by an object the script drops are released when it is collected.
  Run("local c = Vantor.Test.Counter(); c.callback = function() end; c.transform = function() end");
  CollectAll();
  EXPECT_EQ(server_->ReferenceCount(), before);
}

TEST_F(BoundaryTest, ReferencesDieWithTheirState) {
  Run("calls = 0; function bump() calls = calls + 1 end");
  script::LuaFunction bump = server_->GetFunction("bump");
  script::LuaRef table = server_->Require("table");
  ASSERT_TRUE(bump);
  bump.Call();
  server_->Close();
  EXPECT_FALSE(bump);
  EXPECT_FALSE(table);
  EXPECT_EQ(bump.State(), nullptr);
  bump.Call();  // never reaches the closed state
  EXPECT_EQ(bump.Invoke<int>(), 0);
  // A new state does not take the old references either.
  script::ScriptServer fresh;
  script::StartOptions options;
  options.bindOnWorker = false;
  fresh.Start(std::move(options));
  fresh.DoString("calls = 0");
  bump.Call();
  EXPECT_EQ(fresh.GetGlobal("calls").AsInteger(), 0);
}

TEST_F(BoundaryTest, ExitRequestUnwindsQuietly) {
  int code = -1;
  server_->SetExitHandler([&code](int c) { code = c; });
  Run("reached = false; os.exit(3); reached = true");
  EXPECT_EQ(code, 3);
  EXPECT_FALSE(server_->GetGlobal("reached").AsBool());
  // Through a bound call: the script after the nested exit does not run either.
  code = -1;
  Run(R"lua(
    after = false
    local c = Vantor.Test.Counter()
    c.callback = function() os.exit(4) end
    c:CallBack(1)
    after = true
  )lua");
  EXPECT_EQ(code, 4);
  EXPECT_FALSE(server_->GetGlobal("after").AsBool());
}

TEST_F(BoundaryTest, GlobalsAndVariants) {
  server_->SetGlobal("config.depth.value", engine::Variant(std::int64_t{12}));
  server_->SetGlobal("flag", engine::Variant(true));
  server_->SetGlobal("names", engine::Variant(engine::Variant::List{engine::Variant("a"), engine::Variant("b")}));
  Run(R"lua(
    assert(config.depth.value == 12 and flag == true)
    assert(#names == 2 and names[2] == "b")
    record = {x = 1.5, tags = {"p", "q"}}
  )lua");
  const engine::Variant record = server_->GetGlobal("record");
  ASSERT_EQ(record.GetKind(), engine::Variant::Kind::Map);
  EXPECT_DOUBLE_EQ(record.Find("x")->AsNumber(), 1.5);
  EXPECT_EQ(record.Find("tags")->AsList().at(1).AsString(), "q");
  EXPECT_FALSE(server_->GetFunction("nope"));
}

TEST_F(BoundaryTest, LoaderSlotServesRequireAndDoFile) {
  server_->SetLoader([](const std::string& name) -> std::vector<std::uint8_t> {
    if (name == "mod") {
      const std::string code = "loads = (loads or 0) + 1; return {answer = 42}";
      return {code.begin(), code.end()};
    }
    throw std::runtime_error("no script named '" + name + "'");
  });
  Run(R"lua(
    assert(require("mod").answer == 42)
    assert(require("mod").answer == 42 and loads == 1)   -- required once
    local ok, err = pcall(require, "missing")
    assert(not ok and err:find("no script named 'missing'", 1, true), err)
    assert(require("lsqlite3") and require("cjson"))     -- native modules come first
  )lua");
  server_->DoFile("mod");
  Run("assert(loads == 2)");
  try {
    server_->DoFile("missing");
    ADD_FAILURE() << "a missing file ran";
  } catch (const script::LuaError& e) {
    EXPECT_NE(e.Message().find("no script named 'missing'"), std::string::npos) << e.what();
  }
}

// A script that has its own state closed (through a bound call) keeps running; the state closes at
// the next tick, outside any script call.
script::ScriptServer* gCloseTarget = nullptr;

TEST_F(BoundaryTest, CloseFromInsideAScriptCallWaitsForTheNextTick) {
  static const bool registered = [] {
    engine::ClassBuilder<LiveCount>("Vantor.Test.Closer").Static("CloseState", [] { gCloseTarget->Close(); });
    return true;
  }();
  (void)registered;
  // A fresh state, so that it binds the class registered just now.
  lua_.Stop();
  ASSERT_NO_FATAL_FAILURE(lua_.Start());
  server_ = &lua_.Server();
  script::ScriptServer* server = server_;
  gCloseTarget = server;
  server->DoString("Vantor.Test.Closer.CloseState(); stillRunning = true; function later() end");
  EXPECT_TRUE(server->IsOpen());
  EXPECT_TRUE(server->GetGlobal("stillRunning").AsBool());
  script::LuaFunction later = server->GetFunction("later");
  server->Tick();
  EXPECT_FALSE(server->IsOpen());
  EXPECT_FALSE(later);
  gCloseTarget = nullptr;
}

TEST(ScriptServerTest, BindsOnAWorkerAndCompletesOnTheMainThread) {
  RegisterTestTypes();
  script::ScriptServer server;
  std::thread::id completedOn;
  script::StartOptions options;
  options.onBound = [&completedOn] { completedOn = std::this_thread::get_id(); };
  server.Start(std::move(options));
  for (int i = 0; i < 5000 && !server.IsBound(); ++i) {
    server.Tick();
    if (!server.IsBound()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(server.IsBound());
  EXPECT_EQ(completedOn, std::this_thread::get_id());
  server.DoString("assert(Vector3(1, 2, 3).z == 3)");
  EXPECT_THROW(server.DoString("error('x')"), script::LuaError);
}

TEST(ScriptServerTest, CloseWhileBindingIsSafe) {
  RegisterTestTypes();
  script::ScriptServer server;
  server.Start({});
  server.Close();
  EXPECT_FALSE(server.IsOpen());
  server.Tick();
  server.Close();
}

}  // namespace
}  // namespace script_test
