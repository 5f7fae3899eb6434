// The cost of the binding against hand-written Lua C functions doing the same work.
//
// Each Lua-side benchmark runs a loop of kLoop calls inside one chunk call, so the figures are per
// loop and items/s gives calls per second. The hand-written binding is what one would write by hand
// for the same class: a userdata holding a pointer, luaL_checkudata, luaL_checkint, a method table
// behind an __index function that also serves the property (methods first, then the property name),
// and an __newindex function for the property.
//
// Pairs to compare (target: bound <= 1.3x hand-written):
//   BM_BoundMethodCall    / BM_HandWrittenMethodCall      obj:Add(i, 1)
//   BM_BoundPropertyRead  / BM_HandWrittenPropertyRead    local v = obj.value
//   BM_BoundPropertyWrite / BM_HandWrittenPropertyWrite   obj.value = i
//   BM_BoundConstruct     / BM_HandWrittenConstruct       local v = Vector3(i, 2, 3)
// The hand-written constructor is a class table whose __call makes the same box (header and value)
// with the same metatable shape (the finaliser is there exactly when the bound class has one), and
// takes the same three forms.
// BM_BoundAgainstHandWritten runs both loops of each pair back to back in every iteration and reports
// their time ratio.
// Also: a C++ call of a script function reference with two arguments, and pushing object handles.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/core/component.h"
#include "engine/core/engine_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/vector3.h"
#include "lua_box.h"  // the push of an object handle, measured on its own
#include "script/lua_function.h"
#include "script/script_server.h"

#include "paired_ratio.h"

namespace {

constexpr int kLoop = 1000;

struct BenchCounter {
  int value = 0;
  int Add(int a, int b) const { return a + b + value; }
};

class BenchProbe : public engine::Component {
 public:
  int Add(int a, int b) const { return a + b; }
};

void RegisterBenchTypes() {
  static const bool once = [] {
    engine::RegisterEngineTypes();
    engine::ClassBuilder<BenchCounter>("Vantor.Bench.BenchCounter")
        .Constructor<>()
        .Field("value", &BenchCounter::value)
        .Method("Add", &BenchCounter::Add);
    engine::ClassBuilder<BenchProbe>("Vantor.Bench.BenchProbe")
        .Base<engine::Component>()
        .Method("Add", &BenchProbe::Add)
        .Static("Self", [] { return static_cast<BenchProbe*>(nullptr); });
    return true;
  }();
  (void)once;
}

// ---- the hand-written binding of the same class ----

constexpr char kHandType[] = "bench.HandCounter";

BenchCounter* CheckHand(lua_State* L) { return *static_cast<BenchCounter**>(luaL_checkudata(L, 1, kHandType)); }

int HandAdd(lua_State* L) {
  const BenchCounter* c = CheckHand(L);
  lua_pushinteger(L, c->Add(luaL_checkint(L, 2), luaL_checkint(L, 3)));
  return 1;
}

int HandIndex(lua_State* L) {
  BenchCounter* c = CheckHand(L);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (!lua_isnil(L, -1)) return 1;
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "value") == 0) {
    lua_pushinteger(L, c->value);
    return 1;
  }
  return 1;
}

int HandNewIndex(lua_State* L) {
  BenchCounter* c = CheckHand(L);
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "value") == 0) {
    c->value = luaL_checkint(L, 3);
    return 0;
  }
  return luaL_error(L, "no field '%s'", key);
}

int HandNew(lua_State* L) {
  auto** slot = static_cast<BenchCounter**>(lua_newuserdata(L, sizeof(BenchCounter*)));
  *slot = static_cast<BenchCounter*>(lua_touserdata(L, lua_upvalueindex(1)));
  luaL_getmetatable(L, kHandType);
  lua_setmetatable(L, -2);
  return 1;
}

// A Vector3 box made by hand: the binding's box layout, the value constructed in place, the
// metatable from an upvalue. It takes the bound class's three forms, (), (x, y) and (x, y, z), told
// apart by the argument count.
int HandVectorCall(lua_State* L) {
  float x = 0, y = 0, z = 0;
  switch (lua_gettop(L)) {  // the class table and the arguments
    case 1: break;
    case 4: z = static_cast<float>(luaL_checknumber(L, 4)); [[fallthrough]];
    case 3:
      x = static_cast<float>(luaL_checknumber(L, 2));
      y = static_cast<float>(luaL_checknumber(L, 3));
      break;
    default: return luaL_error(L, "no constructor of HandVector3 takes %d arguments", lua_gettop(L) - 1);
  }
  auto* b = static_cast<script::detail::BoxHeader*>(
      lua_newuserdata(L, script::detail::kPayloadOffset + sizeof(engine::Vector3)));
  b->magic = script::detail::kBoxMagic;
  b->cls = &engine::ClassOf<engine::Vector3>();
  b->kind = script::detail::BoxKind::Value;
  ::new (script::detail::Payload(b)) engine::Vector3(x, y, z);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_setmetatable(L, -2);
  return 1;
}

int HandVectorCollect(lua_State* L) {
  auto* b = static_cast<script::detail::BoxHeader*>(lua_touserdata(L, 1));
  static_cast<engine::Vector3*>(script::detail::Payload(b))->~Vector3();
  b->kind = script::detail::BoxKind::Dead;
  return 0;
}

// HandVector3: a class table whose __call constructs; its instances' metatable has a finaliser only
// when the bound Vector3's has one.
void InstallHandVector(lua_State* L) {
  // The binding keeps a class's instance metatable in the registry under its ClassInfo.
  lua_pushlightuserdata(L, const_cast<engine::ClassInfo*>(&engine::ClassOf<engine::Vector3>()));
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_getfield(L, -1, "__gc");
  const bool boundHasFinaliser = !lua_isnil(L, -1);
  lua_pop(L, 2);

  lua_newtable(L);  // class table
  lua_newtable(L);  // its metatable
  lua_newtable(L);  // the instances' metatable
  if (boundHasFinaliser) {
    lua_pushcfunction(L, &HandVectorCollect);
    lua_setfield(L, -2, "__gc");
  }
  lua_pushcclosure(L, &HandVectorCall, 1);
  lua_setfield(L, -2, "__call");
  lua_setmetatable(L, -2);
  lua_setglobal(L, "HandVector3");
}

void InstallHandWritten(lua_State* L, BenchCounter* target) {
  luaL_newmetatable(L, kHandType);
  lua_newtable(L);
  lua_pushcfunction(L, &HandAdd);
  lua_setfield(L, -2, "Add");
  lua_pushcclosure(L, &HandIndex, 1);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, &HandNewIndex);
  lua_setfield(L, -2, "__newindex");
  lua_pop(L, 1);
  lua_pushlightuserdata(L, target);
  lua_pushcclosure(L, &HandNew, 1);
  lua_setglobal(L, "NewHandCounter");
  InstallHandVector(L);
}

// One state for every benchmark: a World, a bound server, the hand-written class and both objects.
struct Bench {
  Bench() {
    RegisterBenchTypes();
    world = std::make_unique<engine::World>();
    script::StartOptions options;
    options.bindOnWorker = false;
    server.Start(std::move(options));
    InstallHandWritten(server.State(), &handTarget);
    server.DoString(R"lua(
      bound = Vantor.Bench.BenchCounter()
      hand = NewHandCounter()
      function add(a, b) return a + b end
    )lua");
    engine::SceneObject* object = world->CreateObject("probe");
    probe = object->AddComponent<BenchProbe>();
    server.SetGlobalValue("probe", engine::Ref<BenchProbe>(probe));
  }

  // A function running `body` kLoop times (i is the loop variable).
  script::LuaFunction Loop(const std::string& body) {
    server.DoString("benchLoop = function() local o = bound; local h = hand; local p = probe; "
                    "local V = Vector3; local HV = HandVector3; for i = 1, " +
                    std::to_string(kLoop) + " do " + body + " end end");
    return server.GetFunction("benchLoop");
  }

  std::unique_ptr<engine::World> world;
  script::ScriptServer server;
  BenchCounter handTarget;
  BenchProbe* probe = nullptr;
};

Bench& Shared() {
  static Bench* bench = new Bench;  // one state for the whole run
  return *bench;
}

void RunLoop(benchmark::State& state, const std::string& body) {
  script::LuaFunction loop = Shared().Loop(body);
  for (auto _ : state) loop.Call();
  state.SetItemsProcessed(state.iterations() * kLoop);
}

void BM_BoundMethodCall(benchmark::State& state) { RunLoop(state, "local r = o:Add(i, 1)"); }
void BM_HandWrittenMethodCall(benchmark::State& state) { RunLoop(state, "local r = h:Add(i, 1)"); }
void BM_BoundPropertyRead(benchmark::State& state) { RunLoop(state, "local v = o.value"); }
void BM_HandWrittenPropertyRead(benchmark::State& state) { RunLoop(state, "local v = h.value"); }
void BM_BoundPropertyWrite(benchmark::State& state) { RunLoop(state, "o.value = i"); }
void BM_HandWrittenPropertyWrite(benchmark::State& state) { RunLoop(state, "h.value = i"); }
void BM_BoundConstruct(benchmark::State& state) { RunLoop(state, "local v = V(i, 2, 3)"); }
void BM_HandWrittenConstruct(benchmark::State& state) { RunLoop(state, "local v = HV(i, 2, 3)"); }
// The same call on an engine object (a handle with a liveness check).
void BM_BoundEngineObjectMethodCall(benchmark::State& state) { RunLoop(state, "local r = p:Add(i, 1)"); }

void BM_CallScriptFunctionTwoArgs(benchmark::State& state) {
  script::LuaFunction add = Shared().server.GetFunction("add");
  int sum = 0;
  for (auto _ : state) {
    sum += add.Invoke<int>(1, 2);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_CallScriptFunctionTwoArgsNoResult(benchmark::State& state) {
  script::LuaFunction add = Shared().server.GetFunction("add");
  for (auto _ : state) add.Call(1, 2);
}

// An object that already has its box in this state (the common case: it was handed over before).
void BM_PushObjectHandle(benchmark::State& state) {
  lua_State* L = Shared().server.State();
  const engine::ClassInfo& cls = engine::ClassOf<BenchProbe>();
  for (auto _ : state) {
    script::detail::PushObject(L, cls, Shared().probe);
    lua_pop(L, 1);
  }
}

// First hand-over of an object: a new box, its metatable and its cache entry.
void BM_PushNewObjectHandle(benchmark::State& state) {
  Bench& b = Shared();
  lua_State* L = b.server.State();
  const engine::ClassInfo& cls = engine::ClassOf<BenchProbe>();
  constexpr int kObjects = 256;
  std::vector<BenchProbe*> objects;
  for (int i = 0; i < kObjects; ++i) objects.push_back(b.world->CreateObject("o")->AddComponent<BenchProbe>());
  for (auto _ : state) {
    state.PauseTiming();
    lua_gc(L, LUA_GCCOLLECT, 0);  // drops the boxes, so each push below makes a new one
    state.ResumeTiming();
    for (BenchProbe* p : objects) {
      script::detail::PushObject(L, cls, p);
      lua_pop(L, 1);
    }
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_BoundMethodCall);
BENCHMARK(BM_HandWrittenMethodCall);
BENCHMARK(BM_BoundPropertyRead);
BENCHMARK(BM_HandWrittenPropertyRead);
BENCHMARK(BM_BoundPropertyWrite);
BENCHMARK(BM_HandWrittenPropertyWrite);
BENCHMARK(BM_BoundConstruct);
BENCHMARK(BM_HandWrittenConstruct);
BENCHMARK(BM_BoundEngineObjectMethodCall);
BENCHMARK(BM_CallScriptFunctionTwoArgs);
BENCHMARK(BM_CallScriptFunctionTwoArgsNoResult);
BENCHMARK(BM_PushObjectHandle);
BENCHMARK(BM_PushNewObjectHandle);

// Each pair's loops back to back in every iteration (hand-written first), 64 times each, so both see
// the same state of the machine; the reported time_ratio is bound / hand-written.
struct Pair {
  const char* name;
  const char* bound;
  const char* hand;
};
constexpr Pair kPairs[] = {
    {"method call", "local r = o:Add(i, 1)", "local r = h:Add(i, 1)"},
    {"property read", "local v = o.value", "local v = h.value"},
    {"property write", "o.value = i", "h.value = i"},
    {"construct", "local v = V(i, 2, 3)", "local v = HV(i, 2, 3)"},
};

void BM_BoundAgainstHandWritten(benchmark::State& state) {
  const Pair& pair = kPairs[state.range(0)];
  script::LuaFunction bound = Shared().Loop(pair.bound);
  script::LuaFunction hand = Shared().Loop(pair.hand);
  constexpr int kRounds = 64;
  vantor_bench::RunPairs(
      state, {.anchor = "hand", .measured = "bound", .itemsPerIteration = kRounds * kLoop},
      [&] {
        for (int r = 0; r < kRounds; ++r) hand.Call();
      },
      [&] {
        for (int r = 0; r < kRounds; ++r) bound.Call();
      });
  state.SetLabel(pair.name);
}
BENCHMARK(BM_BoundAgainstHandWritten)->DenseRange(0, std::size(kPairs) - 1)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
