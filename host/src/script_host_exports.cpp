// The script host's classes as scripts see them.

#include "host/script_host_exports.h"

#include <mutex>

#include "host/code_version.h"
#include "host/coroutines.h"
#include "host/game_object_behavior.h"
#include "host/plua.h"
#include "engine/core/type_builder.h"
#include "script/engine_exports.h"

namespace Vantor {

void RegisterScriptHostTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    script::RegisterEngineTypes();
    using engine::ClassBuilder;

    ClassBuilder<PLua>("Vantor.PLua")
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

    ClassBuilder<Coroutines>("Vantor.Coroutines").Base<engine::Component>();

    ClassBuilder<GameObjectBehavior>("GameObjectBehavior")
        .Base<engine::Component>()
        .Field("on_enable", &GameObjectBehavior::on_enable)
        .Field("on_disable", &GameObjectBehavior::on_disable);

    ClassBuilder<CodeVersion>("Vantor.CodeVersion")
        .StaticProperty("APP_VERSION", &CodeVersion::APP_VERSION)
        .StaticProperty("APP_NUMBER", &CodeVersion::APP_NUMBER, &CodeVersion::SetAPP_NUMBER)
        .StaticProperty("CODE_VERSION", &CodeVersion::CODE_VERSION, &CodeVersion::SetCODE_VERSION)
        .Static("CovertVerToInt", &CodeVersion::CovertVerToInt)
        .Static("SplitVersion", &CodeVersion::SplitVersion)
        .Static("Subtract", &CodeVersion::Subtract);
  });
}

}  // namespace Vantor
