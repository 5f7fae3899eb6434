#pragma once
// script::ScriptServer: the binding layer's server object. It owns one Lua 5.1 state: creates it,
// opens the standard libraries, exports every class of the engine's type registry, registers the
// native modules that registration classes name, and offers the loader slot, set-global, run-string,
// run-file and close.
//
//   auto server = std::make_shared<script::ScriptServer>();
//   server->Start({.onBound = [] { ... }, .nativeModules = {&OpenMyModules}});
//   ... each frame: server->Tick();        // (or let the ticker object do it: options.tickObject)
//   server->SetLoader([](const std::string& name) { return ReadChunk(name); });
//   server->DoString("return require('main')");
//
// Contract
// - Binding runs on a worker thread by default. Until it has finished (IsBound()), nothing but
//   Tick(), IsBound() and Close() may be called; the completion callback then runs on the main
//   thread, from the Tick() that sees the binding done.
// - Errors: DoString / DoFile / Require throw script::LuaError (message and traceback) for a
//   compile or run-time error. ReportError() hands such an error to the error reporter (by default
//   the engine log, as an error line with its traceback); code that calls scripts from a frame hook
//   calls through script::CallReported (call_reported.h), which hands the error to the reporter of
//   the server whose state raised it.
// - Close() (also run by the destructor) closes the state; every LuaRef / LuaFunction made from it
//   reads as null from then on and is never called. Closing twice is harmless. Close() called from
//   inside a bound call of this very state (a script asking for it) cannot pull the state from under
//   the running script: it closes at the next Tick() instead. Destroying the server in that situation
//   leaves the state unclosed (logged); keep the server until then.
// - Thread: main thread only, apart from the binding itself.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_conv.h"
#include "engine/core/type_variant.h"
#include "script/lua_error.h"
#include "script/lua_function.h"

struct lua_State;

namespace script {

namespace detail {
struct StateCore;
}

// A native module opener (a luaopen_* function).
using NativeOpener = int (*)(lua_State*);
// Module name -> opener; `require(name)` opens the module once and returns what the opener left.
using ModuleTable = std::map<std::string, NativeOpener>;
// A registration class's Reg: adds its modules to the table.
using ModuleRegistrar = void (*)(ModuleTable&);

// The loader slot: the chunk for a module or file name (Lua source or a precompiled chunk). Throwing
// makes the `require` or DoFile fail with the exception's message.
using ChunkLoader = std::function<std::vector<std::uint8_t>(const std::string& name)>;

struct StartOptions {
  // Called by every Tick() after the binding has finished (null: none).
  std::function<void()> tick;
  // Called once on the main thread when the binding has finished.
  std::function<void()> onBound;
  // The registration classes whose native modules `require` can open.
  std::vector<ModuleRegistrar> nativeModules;
  // Bind on a worker thread (else inside Start()).
  bool bindOnWorker = true;
  // Make a scene object of this name in the current World whose component calls Tick() each frame
  // (it survives scene loads and is destroyed with the state). Empty: the owner calls Tick().
  std::string tickObject;
  // Kilobytes of collection work per Tick() (lua_gc step size).
  int gcStepKb = 64;
};

class ScriptServer {
 public:
  ScriptServer();
  ~ScriptServer();
  ScriptServer(const ScriptServer&) = delete;
  ScriptServer& operator=(const ScriptServer&) = delete;

  // Creates the state and starts binding. Once per server.
  void Start(StartOptions options);
  bool IsBound() const;
  bool IsOpen() const;

  // Per frame: finishes a binding that is done (runs onBound), then runs the tick callback and one
  // incremental collection step.
  void Tick();

  void SetLoader(ChunkLoader loader);
  const ChunkLoader& Loader() const;

  // A global (or a path "a.b.c" of tables, made as needed) set to a value.
  void SetGlobal(std::string_view name, const engine::Variant& value);
  template <class T>
  void SetGlobalValue(std::string_view name, const T& value) {
    auto push = [&](engine::CallFrame& f) { engine::TypeConv<T>::Push(f, value); };
    SetGlobalWith(name, push);
  }
  void SetGlobalWith(std::string_view name, engine::FrameFn push);
  // The value of a global (or path) as a Variant: tables read as lists (sequences) or maps; a value
  // with no Variant form (a function, a foreign userdata) throws engine::BindingError.
  engine::Variant GetGlobal(std::string_view name);
  // The function at a global path ("Net.netHandler"); null when there is none.
  LuaFunction GetFunction(std::string_view path);

  // Runs a string of code as a chunk named `chunkName` (Lua's chunk-name rules: "=name" as is,
  // "@file" as a file name).
  void DoString(std::string_view code, std::string_view chunkName = "=[string]");
  // Runs the chunk that the loader slot gives for `name`.
  void DoFile(std::string_view name);
  // require(name): the module's value.
  LuaRef Require(std::string_view name);

  void Close();
  // A bound function of this state is running (a script is on the C++ stack below).
  bool InScriptCall() const;

  // Hands an error to the reporter (default: engine::Log::Error with message and traceback).
  void ReportError(const LuaError& error) const;
  void SetErrorReporter(std::function<void(const LuaError&)> reporter);

  // Replaces os.exit: the script's call records the code, hands it to `onExit` and unwinds the
  // running script (the outermost call into Lua then returns normally). For runners that end the
  // frame and shut down cleanly instead of leaving the process from inside a script.
  void SetExitHandler(std::function<void(int code)> onExit);

  // Registry references made through the state's reference helper and not yet released (tests check
  // that it returns to where it started).
  int ReferenceCount() const;
  // The state, for native extension code and tests (null once closed). Main thread only.
  lua_State* State() const;

 private:
  void Bind();
  void FinishBinding();

  std::shared_ptr<detail::StateCore> core_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace script
