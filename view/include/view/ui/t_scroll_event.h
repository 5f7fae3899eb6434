#pragma once
// TScrollEvent: reports the end of a drag over its object to the script function `onEndDrag`, with
// the pointer's last movement (x, y). Teardown (Destroy, the UI teardown, the component's
// destruction) releases the function; OnDestory drops this component's hold on it.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "script/lua_function.h"

namespace Vantor::View {

class TScrollEvent final : public engine::Component, public engine::EndDragHandler {
 public:
  script::LuaFunction onEndDrag;

  void OnEndDrag(engine::PointerEventData& eventData) override;
  void Destroy() { onEndDrag.Release(); }
  // A handle dropped is released with its last copy, so this never leaves a reference behind.
  void OnDestory() { onEndDrag = {}; }

 protected:
  void OnDestroy() override { Destroy(); }
};

}  // namespace Vantor::View
