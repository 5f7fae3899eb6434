#pragma once
// Vantor::VuiExtend::UIEventLuaTrigger: calls a script function of its own (not a VuiEvent slot) when
// the UI event a template binds to OnLuaTrigger fires (typically a button's click list), with its own
// scene object, `trigger` and `target`. An unset function (or one of a closed state) is not called.
// Destroying the component releases the function.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "script/lua_function.h"

namespace Vantor::VuiExtend {

class UIEventLuaTrigger final : public engine::Component {
 public:
  script::LuaFunction luaFn;
  engine::Ref<engine::Component> trigger;
  std::vector<engine::Ref<engine::Component>> target;

  void OnLuaTrigger();

 protected:
  void OnDestroy() override;
};

}  // namespace Vantor::VuiExtend
