// Delayed calls and batched requires: routines on the holder object "coroutine".
//
// A batch walks its items in order: "eof" ends this frame's share (the batch goes on next frame), an
// item with "(" runs as a line of code, any other item runs as a file by name (each time: a batch is
// not `require`, so a later batch naming the same file runs it again). One frame after the last
// item the completion function runs. A script error in an item is reported and ends the batch. A
// batch started with no host does nothing.
//
// A delayed call waits its seconds of scaled time, then calls its function unless a host has been
// destroyed meanwhile (is_destroy). Script functions held here belong to the state they were made
// in: once that state is closed they are null, so a delay or batch from old scripts never calls
// into a closed state or into a new one.

#include <string>

#include "host/plua.h"
#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "script/call_reported.h"

namespace Vantor {

namespace {

// An ordinary object of the scene: a scene load ends the delays and batches with it.
engine::PersistentService<Coroutines>& HolderService() {
  static engine::PersistentService<Coroutines> service("coroutine", {.sceneLoads = engine::SceneLoads::Destroy});
  return service;
}

engine::Routine BatchRoutine(std::vector<std::string> items, script::LuaFunction done) {
  if (!PLua::instance()) co_return;
  for (const std::string& item : items) {
    if (item == "eof") {
      co_await engine::NextFrame{};
      continue;
    }
    const std::shared_ptr<script::ScriptServer> server = PLua::lua;
    if (!server || !server->IsBound()) co_return;
    const bool ran = script::CallReported([&] {
      if (item.find('(') != std::string::npos)
        server->DoString(item, "=PLua.MultipleRequires");
      else
        server->DoFile(item);
    });
    if (!ran) co_return;
  }
  co_await engine::NextFrame{};
  if (done) script::CallReported(done);
}

engine::Routine DelayRoutine(script::LuaFunction fn, float seconds, script::LuaTable args) {
  co_await engine::WaitForSeconds{seconds};
  if (PLua::is_destroy) co_return;
  script::CallReported([&] { fn.CallUnpacked(args); });
}

// The argument of StopDelay as text, for its warning.
std::string ArgumentText(const engine::Variant& v) {
  switch (v.GetKind()) {
    case engine::Variant::Kind::Nil: return "";
    case engine::Variant::Kind::Bool: return v.AsBool() ? "True" : "False";
    case engine::Variant::Kind::Integer: return std::to_string(v.AsInteger());
    case engine::Variant::Kind::Number: return std::to_string(v.AsNumber());
    case engine::Variant::Kind::String: return v.AsString();
    case engine::Variant::Kind::Object: return v.AsObject() ? v.AsObject()->GetName() : "";
    case engine::Variant::Kind::Instance: return v.AsInstance().cls ? v.AsInstance().cls->FullName() : "";
    default: return std::string(engine::Variant::KindName(v.GetKind()));
  }
}

}  // namespace

Coroutines* PLua::coroutine() { return HolderService().Get(); }

void PLua::MultipleRequires(std::vector<std::string> items, script::LuaFunction done) {
  coroutine()->StartRoutine(BatchRoutine(std::move(items), std::move(done)));
}

engine::RoutineHandle PLua::Delay(script::LuaFunction fn, float time, script::LuaTable args) {
  return coroutine()->StartRoutine(DelayRoutine(std::move(fn), time, std::move(args)));
}

void PLua::StopDelay(const engine::Variant& handle) {
  const engine::ClassInfo* handleClass = engine::ClassOfOrNull<engine::RoutineHandle>();
  if (handle.GetKind() == engine::Variant::Kind::Instance && handleClass && handle.AsInstance().cls == handleClass &&
      handle.AsInstance().object) {
    if (Coroutines* holder = HolderService().Existing())
      holder->StopRoutine(*static_cast<const engine::RoutineHandle*>(handle.AsInstance().object.get()));
    return;
  }
  engine::Log::Warning("StopDelay argument error:" + ArgumentText(handle));
}

void PLua::StopAllDelay() {
  if (Coroutines* holder = HolderService().Existing()) holder->StopAllRoutines();
}

}  // namespace Vantor
