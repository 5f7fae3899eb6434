#pragma once
// Vantor::PLua: the script host. A process-wide component on its own scene object "PLua" that
// survives scene loads. It creates the Lua state through the binding layer, waits (polling once per
// frame) until the binding has bound the exported classes and the native modules, installs the
// script loader, sets the start globals and runs the entry module ("main" by default). After that it
// calls no script function per frame: it forwards focus, pause, quit and destroy to script function
// slots and offers the scripts delayed calls and batched requires, run on the holder object
// "coroutine" (Vantor::Coroutines).
//
// Lifecycle: CreateInstance() -> Awake (PreInitLua: server made, binding started) -> Start routine
// (waits for the binding, then SetLuaPath, RegisterFunc, DoMain) -> ... -> destroyed (OnDestroy:
// onDestroyFn, slots cleared, is_destroy set) -> DestoryLua() closes the state, which invalidates every
// script function reference made from it: a delay, batch or slot left by old scripts is never called.
//
// Script loader (Loader): a module name has every '.' and '/' replaced by '+'; the file is the
// lower-case MD5 of that name plus ".u3d". A copy in the real persistent folder is used when the
// ScriptTrust says the bundle index lists it with a matching CRC-32; otherwise (with a warning when a
// copy was there) the built-in copy "luac/<md5>" of the app-content folder. Neither: the require fails.
//
// Script errors raised from the host's own calls (the entry module, delays, batches, slots) go to the
// server's error reporter (script::CallReported).
//
// Thread: main thread only (the binding itself runs on a worker thread).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/coroutines.h"
#include "host/script_trust.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_variant.h"
#include "script/lua_function.h"
#include "script/script_server.h"

namespace Vantor {

class PLua final : public engine::Component {
 public:
  // ---- static state ----
  // The entry module's name; set by the start-up sequence before the host is created.
  static constexpr const char* kDefaultEnterLua = "main";
  static inline std::string enterLua = kDefaultEnterLua;
  // The binding layer's server object that owns the Lua state (null when no state exists).
  static inline std::shared_ptr<script::ScriptServer> lua;
  // A host has been destroyed: delayed calls are dropped; cleared when a new host runs the entry module.
  static inline bool is_destroy = false;

  // The current host (null when none, or once destroyed).
  static PLua* instance();
  // The holder of delayed calls and batches (made on first use, not kept across scene loads).
  static Coroutines* coroutine();

  // ---- script function slots (null = not set) ----
  script::LuaFunction onDestroyFn;
  script::LuaFunction onAppPauseFn;
  script::LuaFunction onAppQuitFn;
  script::LuaFunction onAppFocusFn;
  // The code that starts the entry module (set by SetLuaPath).
  std::string luaMain;
  // Kept for the scripts, never called.
  script::LuaFunction updateFn;
  script::LuaFunction ReloadConfigAction;

  // True in a 64-bit process.
  bool Check64() const { return sizeof(void*) != 4; }

  // ---- static operations ----
  // Logs "create instance PLua", makes the object "PLua" with the host on it and stores it as instance.
  static PLua* CreateInstance();
  // Logs "Plua.DestoryLua" and closes the state, if any.
  static void DestoryLua();
  // StopAllDelay, destroys the current host's object, then reopens the first scene after `seconds`
  // through the restart handler (the start-up sequence's ReOpen).
  static void ReStart(float seconds);
  static void SetReOpenHandler(std::function<void(float seconds)> reopen);
  // Runs on every new server before it binds (a runner's exit handler and error reporter, the
  // packet handler's link). Empty: none.
  static void SetServerSetup(std::function<void(script::ScriptServer& server)> setup);
  // Batched requires (see plua_routines.cpp): items run in order; "eof" ends the frame's share; an
  // item containing "(" runs as code; any other is required by name. `done` runs one frame after the
  // last item.
  static void MultipleRequires(std::vector<std::string> items, script::LuaFunction done = {});
  // Calls fn with the elements of args after `time` seconds of scaled game time, unless a host has
  // been destroyed meanwhile. The handle stops it (StopDelay).
  static engine::RoutineHandle Delay(script::LuaFunction fn, float time, script::LuaTable args = {});
  // Stops that delayed call. Anything that is not a delay handle logs "StopDelay argument error:{0}".
  static void StopDelay(const engine::Variant& handle);
  static void StopAllDelay();

  // The script loader (not script-visible).
  static std::vector<std::uint8_t> Loader(const std::string& name);
  static std::vector<std::uint8_t> LoadLuaBytes(const std::string& name);
  // Which persistent script copies may run (null: none; the built-in copies are used).
  static void SetScriptTrust(std::shared_ptr<const ScriptTrust> trust);

  // For runners and tools (`vantor script`): run this chunk as the entry instead of requiring
  // enterLua. Empty code: back to the entry module.
  static void SetEntryChunk(std::string code, std::string chunkName);

  // ---- instance operations ----
  void PreInitLua();
  // Clears the four function slots.
  void RemoveAllEvents();
  void SetLuaPath();
  void RegisterFunc();
  void LoadScript();
  void DoMain();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine StartSequence();

  static inline bool bindingFinished_ = false;
  static inline std::shared_ptr<const ScriptTrust> trust_;
  static inline std::function<void(float)> reopen_;
  static inline std::function<void(script::ScriptServer&)> serverSetup_;
  static inline std::string entryCode_;
  static inline std::string entryChunkName_;
};

}  // namespace Vantor
