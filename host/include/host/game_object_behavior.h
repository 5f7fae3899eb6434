#pragma once
// GameObjectBehavior: a component that calls script functions when it is enabled and disabled
// (on_enable(), on_disable(), no arguments). Unset fields are skipped without a message; a script
// error goes to its server's reporter (script::CallReported) and the component goes on.
// Main thread only.

#include "engine/core/component.h"
#include "script/lua_function.h"

class GameObjectBehavior final : public engine::Component {
 public:
  script::LuaFunction on_enable;
  script::LuaFunction on_disable;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
