#pragma once
// ReferGameObjects (Vantor): the named objects and components of a UI piece or scene part, as set up in
// its scene or template, for scripts to reach by name or 1-based index. Base class of the list items
// of the UI toolkit.
//
// Contract
// - `names[k]` names `monos[k]`; the two lists may differ in length (a name past the end of `monos`
//   finds nothing).
// - Release (Destroy(), or the component's destruction) hands each live entry of `monos` to the UI
//   teardown (TGUIUtils::Destroy_Object), then clears `monos` and `refers` and sets `isDestroyed`; a
//   second release does nothing.
// - `cacheHash` is the key under which the object-template pool stored this instance (0 = not pooled).
// - Thread: main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "script/lua_function.h"

namespace Vantor {

class ReferGameObjects : public engine::Component {
 public:
  std::vector<std::string> names;
  std::vector<engine::Ref<engine::Object>> monos;
  std::vector<engine::Ref<engine::SceneObject>> refers;
  script::LuaRef userObject;
  bool userBool = false;
  int userInt = 0;
  std::int32_t cacheHash = 0;
  bool isDestroyed = false;

  // The entry of `monos` at the position of `name` in `names`; null when absent or past `monos`.
  engine::Object* Get(std::string_view name) const;
  // 1-based; null for 0, negative or past the end.
  engine::Object* Get(int index) const;
  int Length() const { return static_cast<int>(monos.size()); }
  void Destroy();

 protected:
  void OnDestroy() override;
};

}  // namespace Vantor
