// The script host's life: creation, the binding wait, the start globals and the entry module, the
// forwarded application events, and destroy. Delays and batches are in plua_routines.cpp, the script
// loader in plua_loader.cpp.

#include "host/plua.h"

#include <string>
#include <vector>

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "host/native_libs.h"
#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "script/call_reported.h"

namespace Vantor {

namespace {

// The globals set before the entry module runs, in this order (the first directly as a value, the
// others by running their line of code).
constexpr const char* kStartCode[] = {
    "SDK_TYPE='NONE'",
    "USE_LIVEVOICE=false",
    "USE_FIREBASESDK=false",
    "USE_JPUSHSDK=true",
};

// The current host: the one made last (by CreateInstance); null once it is destroyed.
engine::PersistentService<PLua>& HostService() {
  static engine::PersistentService<PLua> service("PLua");
  return service;
}

// Servers whose close a script asked for from inside their own state: each closes at its next tick,
// and is kept alive until then.
std::vector<std::shared_ptr<script::ScriptServer>> gClosing;

void DropClosedServers() {
  std::erase_if(gClosing, [](const std::shared_ptr<script::ScriptServer>& s) { return !s->IsOpen(); });
}

}  // namespace

PLua* PLua::instance() { return HostService().Existing(); }

PLua* PLua::CreateInstance() {
  engine::Log::Info("create instance PLua");
  return HostService().Create();
}

void PLua::DestoryLua() {
  engine::Log::Info("Plua.DestoryLua");
  DropClosedServers();
  if (lua) {
    if (lua->InScriptCall()) gClosing.push_back(lua);
    lua->Close();
  }
  lua.reset();
  bindingFinished_ = false;
}

void PLua::ReStart(float seconds) {
  StopAllDelay();
  if (PLua* host = instance()) engine::World::Current().Destroy(host->GetSceneObject());
  if (reopen_)
    reopen_(seconds);
  else
    engine::Log::Warning("PLua.ReStart: no start-up sequence is installed to reopen the first scene");
}

void PLua::SetReOpenHandler(std::function<void(float seconds)> reopen) { reopen_ = std::move(reopen); }

void PLua::SetServerSetup(std::function<void(script::ScriptServer& server)> setup) { serverSetup_ = std::move(setup); }

void PLua::SetEntryChunk(std::string code, std::string chunkName) {
  entryCode_ = std::move(code);
  entryChunkName_ = std::move(chunkName);
}

void PLua::Awake() {
  GetSceneObject()->MarkSurviveSceneLoad();
  engine::Log::Info(GetName());
  if (!lua) PreInitLua();
}

void PLua::PreInitLua() {
  if (lua) return;
  DropClosedServers();
  lua = std::make_shared<script::ScriptServer>();
  if (serverSetup_) serverSetup_(*lua);
  engine::Log::Info("PreInitLua ScriptServer");
  Utils::CUtils::DebugCastTime("");
  bindingFinished_ = false;
  script::StartOptions options;
  options.onBound = [] {
    Utils::CUtils::DebugCastTime("PLua binding done");
    bindingFinished_ = true;
  };
  options.nativeModules = {&SqliteLib::Reg, &CjsonLib::Reg};
  options.tickObject = "LuaLooper";
  lua->Start(std::move(options));
}

void PLua::Start() { StartRoutine(StartSequence()); }

engine::Routine PLua::StartSequence() {
  engine::Log::Info("Plua Start");
  while (!bindingFinished_) co_await engine::NextFrame{};
  is_destroy = false;
  engine::Log::Info("PLua Start lua init");
  LoadScript();
  DoMain();
}

void PLua::SetLuaPath() {
  luaMain = entryCode_.empty() ? "return require(\"" + enterLua + "\") \n" : entryCode_;
}

void PLua::RegisterFunc() {
  if (lua) lua->SetLoader(&PLua::Loader);
}

void PLua::LoadScript() {
  SetLuaPath();
  RegisterFunc();
}

void PLua::DoMain() {
  if (!lua || !lua->IsBound()) return;
  script::CallReported([this] {
    lua->SetGlobal("VANTOR_RELEASE", engine::Variant(true));
    engine::Log::Info("[PLua]  lua.luaState.doString(\"SDK_TYPE='NONE'\");");
    for (const char* code : kStartCode) lua->DoString(code, "=PLua");
    lua->DoString(luaMain, entryCode_.empty() ? "=PLua.luaMain" : entryChunkName_);
  });
}

void PLua::RemoveAllEvents() {
  onDestroyFn.Release();
  onAppPauseFn.Release();
  onAppQuitFn.Release();
  onAppFocusFn.Release();
}

void PLua::OnApplicationFocus(bool focused) {
  if (onAppFocusFn) script::CallReported(onAppFocusFn, this, focused);
}

void PLua::OnApplicationPause(bool paused) {
  if (onAppPauseFn) script::CallReported(onAppPauseFn, this, paused);
}

void PLua::OnApplicationQuit() {
  if (onAppQuitFn) script::CallReported(onAppQuitFn, this, true);
}

void PLua::OnDestroy() {
  engine::Log::Info(GetName());
  if (onDestroyFn) script::CallReported(onDestroyFn);
  RemoveAllEvents();
  StopAllRoutines();
  bindingFinished_ = false;
  is_destroy = true;
  HostService().Release(this);
}

void RegisterPLua() {
  engine::ClassBuilder<PLua>("Vantor.PLua")
      .Base<engine::Component>()
      .StaticField("enterLua", &PLua::enterLua)
      .StaticField("is_destroy", &PLua::is_destroy)
      .StaticProperty("instance", [] { return PLua::instance(); })
      .StaticProperty("coroutine", [] { return PLua::coroutine(); })
      .Field("onDestroyFn", &PLua::onDestroyFn)
      .Field("onAppPauseFn", &PLua::onAppPauseFn)
      .Field("onAppQuitFn", &PLua::onAppQuitFn)
      .Field("onAppFocusFn", &PLua::onAppFocusFn)
      .Field("luaMain", &PLua::luaMain)
      .Field("updateFn", &PLua::updateFn)
      .Field("ReloadConfigAction", &PLua::ReloadConfigAction)
      .Property("Check64", &PLua::Check64)
      .Static("DestoryLua", &PLua::DestoryLua)
      .Static("ReStart", &PLua::ReStart)
      .Static("MultipleRequires", [](std::vector<std::string> items) { PLua::MultipleRequires(std::move(items)); })
      .Static("MultipleRequires", [](std::vector<std::string> items, script::LuaFunction done) {
        PLua::MultipleRequires(std::move(items), std::move(done));
      })
      .Static("Delay", [](script::LuaFunction fn, float time, script::LuaTable args) {
        return PLua::Delay(std::move(fn), time, std::move(args));
      })
      .Static("StopDelay", &PLua::StopDelay)
      .Static("StopAllDelay", &PLua::StopAllDelay)
      .Method("PreInitLua", &PLua::PreInitLua)
      .Method("RemoveAllEvents", &PLua::RemoveAllEvents)
      .Method("SetLuaPath", &PLua::SetLuaPath)
      .Method("RegisterFunc", &PLua::RegisterFunc)
      .Method("LoadScript", &PLua::LoadScript)
      .Method("DoMain", &PLua::DoMain);
}

}  // namespace Vantor
