// The server object: state creation, binding (on a worker thread by default), the loader slot, globals,
// chunk running and close.
//
// Binding thread: between Start() and the Tick() that finishes the binding, only the binding thread
// touches the state; the main thread only reads the atomic `bindDone`. Joining the thread before
// anything else runs on the state gives the main thread everything the binder wrote.

#include "script/script_server.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "lua_box.h"
#include "lua_export.h"
#include "lua_frame.h"
#include "lua_state.h"
#include "script/call_reported.h"

namespace script {

namespace {

// The searcher that `require` uses after package.preload: asks the server's loader slot.
int LoaderSearcherInner(lua_State* L) {
  const char* name = lua_tostring(L, 1);
  if (!name) throw engine::BindingError("module name expected");
  detail::StateCore& core = detail::CoreOf(L);
  if (!core.server || !core.server->Loader()) {
    lua_pushfstring(L, "\n\tno script loader is installed for '%s'", name);
    return 1;
  }
  const std::vector<std::uint8_t> chunk = core.server->Loader()(name);
  const std::string chunkName = std::string("@") + name;
  detail::LoadChunk(L, reinterpret_cast<const char*>(chunk.data()), chunk.size(), chunkName.c_str());
  return 1;
}

int ExitInner(lua_State* L) {
  detail::StateCore& core = detail::CoreOf(L);
  int code = 0;
  if (lua_type(L, 1) == LUA_TBOOLEAN)
    code = lua_toboolean(L, 1) ? 0 : 1;
  else if (lua_type(L, 1) == LUA_TNUMBER)
    code = static_cast<int>(lua_tointeger(L, 1));
  if (core.onExit) core.onExit(code);
  throw detail::ExitUnwind{};
}

int GcStep(lua_State* L) {
  lua_gc(L, LUA_GCSTEP, static_cast<int>(lua_tointeger(L, 1)));
  return 0;
}

// Pushes the value at a dotted path of globals (nil when a step is missing).
void PushPath(lua_State* L, std::string_view path) {
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string_view segment = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      lua_pushnil(L);
      return;
    }
    lua_pushlstring(L, segment.data(), segment.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (dot == std::string_view::npos) return;
    start = dot + 1;
  }
}

// Sets the value on top at a dotted path of globals, making tables on the way; pops it.
void SetPath(lua_State* L, std::string_view path) {
  const int value = lua_gettop(L);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string_view segment = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
    if (segment.empty()) {
      lua_settop(L, value - 1);
      throw engine::BindingError("bad global name '" + std::string(path) + "'");
    }
    lua_pushlstring(L, segment.data(), segment.size());
    if (dot == std::string_view::npos) {
      lua_pushvalue(L, value);
      lua_rawset(L, -3);
      lua_settop(L, value - 1);
      return;
    }
    lua_pushvalue(L, -1);
    lua_rawget(L, -3);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -2);  // key
      lua_pushvalue(L, -2);  // table
      lua_rawset(L, -5);
    }
    lua_remove(L, -2);  // key
    lua_remove(L, -2);  // parent
    start = dot + 1;
  }
}

// The per-frame component of StartOptions::tickObject.
struct ServerLink {
  ScriptServer* server = nullptr;
};

class ServerTicker final : public engine::Component {
 public:
  explicit ServerTicker(std::shared_ptr<ServerLink> link) : link_(std::move(link)) {}

 protected:
  void Update() override {
    if (link_->server) link_->server->Tick();
  }

 private:
  std::shared_ptr<ServerLink> link_;
};

}  // namespace

struct ScriptServer::Impl {
  StartOptions options;
  ChunkLoader loader;
  std::function<void(const LuaError&)> reporter;
  std::thread binder;
  std::atomic<bool> bindDone{false};
  std::string bindError;  // written by the binder before bindDone
  bool started = false;
  bool bound = false;
  bool closeWhenIdle = false;  // Close() came from inside a script call
  std::shared_ptr<ServerLink> link = std::make_shared<ServerLink>();
  engine::Ref<engine::SceneObject> tickerObject;
};

ScriptServer::ScriptServer() : core_(std::make_shared<detail::StateCore>()), impl_(std::make_unique<Impl>()) {
  core_->server = this;
  impl_->link->server = this;
}

ScriptServer::~ScriptServer() {
  impl_->link->server = nullptr;
  core_->server = nullptr;  // errors still in flight report to the log from here on
  if (InScriptCall()) {
    // The running script's frames live in the state: closing it here would free them under it.
    engine::Log::Error("ScriptServer destroyed from inside one of its own script calls; its state is left open");
    return;
  }
  Close();
}

void ScriptServer::Start(StartOptions options) {
  if (impl_->started) throw std::logic_error("ScriptServer::Start: already started");
  impl_->started = true;
  impl_->options = std::move(options);
  detail::NewState(*core_);
  if (!impl_->options.tickObject.empty()) {
    if (engine::World* world = engine::World::CurrentOrNull()) {
      engine::SceneObject* object = world->CreateObject(impl_->options.tickObject);
      object->MarkSurviveSceneLoad();
      object->AddComponent<ServerTicker>(impl_->link);
      impl_->tickerObject = engine::Ref<engine::SceneObject>(object);
    } else {
      engine::Log::Warning("ScriptServer: no World to tick the script state; the owner must call Tick()");
    }
  }
  if (impl_->options.bindOnWorker) {
    impl_->binder = std::thread([this] {
      Bind();
      impl_->bindDone.store(true, std::memory_order_release);
    });
  } else {
    Bind();
    impl_->bindDone.store(true, std::memory_order_release);
    FinishBinding();
  }
}

void ScriptServer::Bind() {
  lua_State* L = core_->L;
  try {
    luaL_openlibs(L);
    // newproxy makes userdata whose finaliser scripts choose; a failing one would unwind through
    // whatever C++ code triggered the collection.
    lua_pushnil(L);
    lua_setglobal(L, "newproxy");
    detail::CreateBoxCaches(L);
    detail::ExportRegistry(L);

    ModuleTable modules;
    for (ModuleRegistrar reg : impl_->options.nativeModules) reg(modules);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    for (const auto& [name, opener] : modules) {
      lua_pushcfunction(L, opener);
      lua_setfield(L, -2, name.c_str());
    }
    lua_pop(L, 1);
    // require: package.preload first, then the loader slot; the file-system searchers (and with them
    // the loading of native libraries from disk) are not used.
    lua_getfield(L, -1, "loaders");
    lua_rawgeti(L, -1, 1);
    lua_createtable(L, 2, 0);
    lua_insert(L, -2);
    lua_rawseti(L, -2, 1);
    lua_pushcfunction(L, &detail::Trampoline<LoaderSearcherInner>);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -3, "loaders");
    lua_pop(L, 2);
  } catch (const std::exception& e) {
    lua_settop(L, 0);
    impl_->bindError = e.what();
  }
}

void ScriptServer::FinishBinding() {
  if (impl_->binder.joinable()) impl_->binder.join();
  impl_->bound = true;
  if (!impl_->bindError.empty()) engine::Log::Error("script binding failed: " + impl_->bindError);
  if (core_->onExit) SetExitHandler(core_->onExit);
  if (impl_->options.onBound) impl_->options.onBound();
}

bool ScriptServer::IsBound() const { return impl_->bound && core_->L; }
bool ScriptServer::IsOpen() const { return core_->L != nullptr; }

void ScriptServer::Tick() {
  if (impl_->closeWhenIdle && !InScriptCall()) Close();
  if (!core_->L) return;
  if (!impl_->bound) {
    if (!impl_->bindDone.load(std::memory_order_acquire)) return;
    FinishBinding();
    if (!core_->L) return;  // closed by the completion callback
  }
  if (impl_->options.tick) impl_->options.tick();
  if (!core_->L) return;
  // Protected: a collection step may run finalisers.
  lua_pushcfunction(core_->L, &GcStep);
  lua_pushinteger(core_->L, impl_->options.gcStepKb);
  if (lua_pcall(core_->L, 1, 0, 0) != 0) {
    engine::Log::Error("script collection step failed: " + detail::ErrorText(core_->L, -1));
    lua_pop(core_->L, 1);
  }
}

void ScriptServer::SetLoader(ChunkLoader loader) { impl_->loader = std::move(loader); }
const ChunkLoader& ScriptServer::Loader() const { return impl_->loader; }

namespace {
lua_State* ReadyState(const detail::StateCore& core, bool bound, const char* operation) {
  if (!core.L) throw std::logic_error(std::string("ScriptServer::") + operation + ": the state is closed");
  if (!bound) throw std::logic_error(std::string("ScriptServer::") + operation + ": the state is still binding");
  return detail::CallThread(core);
}
}  // namespace

void ScriptServer::SetGlobal(std::string_view name, const engine::Variant& value) {
  lua_State* L = ReadyState(*core_, impl_->bound, "SetGlobal");
  const int top = lua_gettop(L);
  try {
    detail::PushVariant(L, value);
    SetPath(L, name);
  } catch (...) {
    lua_settop(L, top);
    throw;
  }
}

void ScriptServer::SetGlobalWith(std::string_view name, engine::FrameFn push) {
  lua_State* L = ReadyState(*core_, impl_->bound, "SetGlobal");
  const int top = lua_gettop(L);
  try {
    detail::LuaFrame frame(L, top + 1, 0, "SetGlobal");
    push(frame);
    lua_settop(L, top + 1);  // exactly one value
    SetPath(L, name);
  } catch (...) {
    lua_settop(L, top);
    throw;
  }
}

engine::Variant ScriptServer::GetGlobal(std::string_view name) {
  lua_State* L = ReadyState(*core_, impl_->bound, "GetGlobal");
  const int top = lua_gettop(L);
  PushPath(L, name);
  try {
    engine::Variant v = detail::ReadVariant(L, lua_gettop(L));
    lua_settop(L, top);
    return v;
  } catch (...) {
    lua_settop(L, top);
    throw;
  }
}

LuaFunction ScriptServer::GetFunction(std::string_view path) {
  lua_State* L = ReadyState(*core_, impl_->bound, "GetFunction");
  PushPath(L, path);
  LuaFunction fn = LuaFunction::FromStack(L, -1);
  lua_pop(L, 1);
  return fn;
}

void ScriptServer::DoString(std::string_view code, std::string_view chunkName) {
  lua_State* L = ReadyState(*core_, impl_->bound, "DoString");
  const std::string name(chunkName);
  detail::LoadChunk(L, code.data(), code.size(), name.c_str());
  detail::ProtectedCall(L, 0, 0);
}

void ScriptServer::DoFile(std::string_view name) {
  lua_State* L = ReadyState(*core_, impl_->bound, "DoFile");
  if (!impl_->loader) throw LuaError("no script loader is installed for '" + std::string(name) + "'", {}, core_);
  std::vector<std::uint8_t> chunk;
  try {
    chunk = impl_->loader(std::string(name));
  } catch (const std::exception& e) {  // a missing file fails the call as a script error, as in require
    throw LuaError(e.what(), {}, core_);
  }
  const std::string chunkName = "@" + std::string(name);
  detail::LoadChunk(L, reinterpret_cast<const char*>(chunk.data()), chunk.size(), chunkName.c_str());
  detail::ProtectedCall(L, 0, 0);
}

LuaRef ScriptServer::Require(std::string_view name) {
  lua_State* L = ReadyState(*core_, impl_->bound, "Require");
  const int top = lua_gettop(L);
  // Raw reads here and below: scripts may give the globals a metatable, and nothing outside a
  // protected call may run a metamethod.
  lua_pushliteral(L, "require");
  lua_rawget(L, LUA_GLOBALSINDEX);
  lua_pushlstring(L, name.data(), name.size());
  detail::ProtectedCall(L, 1, 1);
  LuaRef value = LuaRef::FromStack(L, -1);
  lua_settop(L, top);
  return value;
}

bool ScriptServer::InScriptCall() const { return core_->running != nullptr; }

void ScriptServer::Close() {
  if (InScriptCall()) {
    impl_->closeWhenIdle = true;
    return;
  }
  impl_->closeWhenIdle = false;
  if (impl_->binder.joinable()) impl_->binder.join();
  if (engine::SceneObject* ticker = impl_->tickerObject.Get()) {
    if (engine::World* world = engine::World::CurrentOrNull()) world->Destroy(ticker);
  }
  impl_->tickerObject.Reset();
  if (!core_->L) return;
  lua_State* L = core_->L;
  // References read as null from here on, also to finalisers run by lua_close.
  core_->L = nullptr;
  core_->running = nullptr;
  lua_close(L);
  core_->refCount = 0;
}

void ScriptServer::ReportError(const LuaError& error) const {
  if (impl_->reporter)
    impl_->reporter(error);
  else
    engine::Log::Error(error.what());
}

void ReportError(const LuaError& error) {
  const std::shared_ptr<const detail::StateCore> core = error.Origin().lock();
  if (core && core->server)
    core->server->ReportError(error);
  else
    engine::Log::Error(error.what());
}

void ScriptServer::SetErrorReporter(std::function<void(const LuaError&)> reporter) {
  impl_->reporter = std::move(reporter);
}

void ScriptServer::SetExitHandler(std::function<void(int code)> onExit) {
  core_->onExit = std::move(onExit);
  if (!core_->L || !impl_->bound) return;  // installed when the binding finishes
  lua_State* L = core_->L;
  lua_pushliteral(L, "os");
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (lua_istable(L, -1)) {
    lua_pushliteral(L, "exit");
    lua_pushcfunction(L, &detail::Trampoline<ExitInner>);
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
}

int ScriptServer::ReferenceCount() const { return core_->refCount; }
lua_State* ScriptServer::State() const { return core_->L; }

}  // namespace script
