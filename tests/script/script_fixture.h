#pragma once
// Shared set-up for the binding tests: the shared temporary World, a bound script state (bound on the
// calling thread), and a few registered test classes.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <lua.hpp>

#include "engine/core/component.h"
#include "engine/core/engine_types.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "script/lua_function.h"
#include "script/native_modules.h"
#include "test_support/script_runner.h"
#include "test_support/temp_world.h"

namespace script_test {

enum class Mood { Calm = 0, Angry = 5 };

// Counts live instances, so tests can see that destructors ran when errors crossed the boundary.
struct LiveCount {
  static inline int alive = 0;
  LiveCount() { ++alive; }
  LiveCount(const LiveCount&) { ++alive; }
  ~LiveCount() { --alive; }
};

class Lamp : public engine::Component {
 public:
  float brightness = 1.0f;
  int toggles = 0;
  void Toggle() { ++toggles; }
  int Add(int a, int b) const { return a + b; }
};

class RedLamp : public Lamp {
 public:
  std::string Color() const { return "red"; }
};

struct Counter {
  enum class Kind { A = 1, B = 2 };
  int value = 0;
  const int fixed = 7;
  std::int64_t big = 0;
  std::vector<int> history;
  std::vector<std::uint8_t> blob;
  std::function<int(int)> transform;
  script::LuaFunction callback;
  static inline int instances = 0;
  static inline std::string label = "counter";

  Counter() { ++instances; }
  explicit Counter(int start) : value(start) { ++instances; }
  Counter(const Counter& o) : value(o.value), big(o.big), history(o.history) { ++instances; }
  ~Counter() { --instances; }

  void Increment() { ++value; }
  std::string Describe(int n) const { return "int " + std::to_string(n); }
  std::string Describe(const std::string& s) const { return "string " + s; }
  std::string Describe(int n, const std::string& s) const { return "both " + std::to_string(n) + s; }
  std::tuple<int, int, int> Split() const { return {value, value + 1, value + 2}; }
  // Throws with a live object on its frame: its destructor must run before Lua sees the error.
  void Fail() const {
    LiveCount guard;
    throw std::runtime_error("counter failed");
  }
  // Calls back into the script with a live object on its frame.
  int CallBack(int n) const {
    LiveCount guard;
    return callback.Invoke<int>(n);
  }
  static int Sum(int a, int b) { return a + b; }
  static int Sum3(int a, int b, int c) { return a + b + c; }
};

// A base and a derived class, each with a member that returns a new instance of its own class.
struct Shape {
  int sides = 0;
  Shape WithSides(int n) const {
    Shape s;
    s.sides = n;
    return s;
  }
};
struct Square : Shape {
  Square() { sides = 4; }
  Square Doubled() const {
    Square s;
    s.sides = sides * 2;
    return s;
  }
};

inline void RegisterTestTypes() {
  static const bool once = [] {
    engine::RegisterEngineTypes();
    engine::ClassBuilder<Lamp>("Vantor.Test.Lamp")
        .Base<engine::Component>()
        .Field("brightness", &Lamp::brightness)
        .Field("toggles", &Lamp::toggles)
        .Method("Toggle", &Lamp::Toggle)
        .Method("Add", &Lamp::Add);
    engine::ClassBuilder<RedLamp>("Vantor.Test.RedLamp").Base<Lamp>().Method("Color", &RedLamp::Color);
    engine::EnumBuilder<Mood>("Vantor.Test.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
    engine::ClassBuilder<Counter>("Vantor.Test.Counter")
        .Constructor<>()
        .Constructor<int>()
        .Field("value", &Counter::value)
        .Field("fixed", &Counter::fixed)
        .Field("big", &Counter::big)
        .Field("history", &Counter::history)
        .Field("blob", &Counter::blob)
        .Field("transform", &Counter::transform)
        .Field("callback", &Counter::callback)
        .Property("doubled", [](const Counter& c) { return c.value * 2; })
        .Method("Increment", &Counter::Increment)
        .Method("Describe", static_cast<std::string (Counter::*)(int) const>(&Counter::Describe))
        .Method("Describe", static_cast<std::string (Counter::*)(const std::string&) const>(&Counter::Describe))
        .Method("Describe", static_cast<std::string (Counter::*)(int, const std::string&) const>(&Counter::Describe))
        .Method("Split", &Counter::Split)
        .Method("Fail", &Counter::Fail)
        .Method("CallBack", &Counter::CallBack)
        .Method("Mood", [](const Counter&, Mood m) { return static_cast<int>(m); })
        .Static("Sum", &Counter::Sum)
        .Static("Sum", &Counter::Sum3)
        .StaticField("label", &Counter::label)
        .StaticProperty("instances", [] { return Counter::instances; })
        .Enum<Counter::Kind>("Kind", {{"A", Counter::Kind::A}, {"B", Counter::Kind::B}});
    engine::ClassBuilder<Shape>("Vantor.Test.Shape")
        .Constructor<>()
        .Field("sides", &Shape::sides)
        .Method("WithSides", &Shape::WithSides);
    engine::ClassBuilder<Square>("Vantor.Test.Square").Base<Shape>().Constructor<>().Method("Doubled", &Square::Doubled);
    return true;
  }();
  (void)once;
}

inline void AddNativeModules(script::ModuleTable& table) {
  table["lsqlite3"] = &luaopen_lsqlite3;
  table["cjson"] = &luaopen_cjson;
}

class ScriptFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    script::StartOptions options;
    options.nativeModules = {&AddNativeModules};
    ASSERT_NO_FATAL_FAILURE(lua_.Start(std::move(options)));
    server_ = &lua_.Server();
    L_ = server_->State();
    startTop_ = lua_gettop(L_);
    startRefs_ = server_->ReferenceCount();
  }

  void TearDown() override {
    if (server_->IsOpen()) {
      EXPECT_EQ(lua_gettop(L_), startTop_) << "the stack top moved";
    }
    server_ = nullptr;
    lua_.Stop();
    world_.End();
  }

  // Runs Lua code; a Lua error fails the test with its message and traceback.
  void Run(const std::string& code) { lua_.Run(code); }

  // Runs Lua code that must fail; returns the error message.
  std::string ErrorOf(const std::string& code) {
    std::string message = lua_.Fails(code);
    if (message.empty()) ADD_FAILURE() << "no error from: " << code;
    return message;
  }

  // Collects garbage until nothing more goes (finalisers may free more).
  void CollectAll() {
    for (int i = 0; i < 3; ++i) lua_gc(L_, LUA_GCCOLLECT, 0);
  }

  vantor_test::TempWorld world_{{.prefix = "vantor-script-"}};
  vantor_test::ScriptRunner lua_;
  script::ScriptServer* server_ = nullptr;  // lua_'s
  lua_State* L_ = nullptr;
  int startTop_ = 0;
  int startRefs_ = 0;
};

}  // namespace script_test
