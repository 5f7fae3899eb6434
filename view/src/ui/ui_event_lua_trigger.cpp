/*
 * Forwards a trigger call without arguments to a Lua function, passing along this component's
 * scene object and the two configured fields.
 */
#include "view/ui/ui_event_lua_trigger.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "script/call_reported.h"

namespace Vantor::VuiExtend {

void UIEventLuaTrigger::OnLuaTrigger() {
  if (luaFn) script::CallReported(luaFn, GetSceneObject(), trigger, target);
}

// The Lua function is given up together with the component, not whenever the C++ object happens to
// be freed.
void UIEventLuaTrigger::OnDestroy() { luaFn.Release(); }

void RegisterUIEventLuaTrigger() {
  using T = UIEventLuaTrigger;
  engine::ClassBuilder<T>("Vantor.VuiExtend.UIEventLuaTrigger")
      .Base<engine::Component>()
      .Field("luaFn", &T::luaFn)
      .Field("trigger", &T::trigger)
      .Field("target", &T::target)
      .Method("OnLuaTrigger", &T::OnLuaTrigger);
}

}  // namespace Vantor::VuiExtend
