#pragma once
// Vantor::VuiExtend::ScrollRectItem: one item object of a virtualised table (the template and its
// copies): references for the scripts (`names[k]` names `monos[k]`, both set on the template), free
// slots `data` and `fdata`, and its UI rectangle (its own when unset).
// Teardown (Destroy, or the item's destruction) hands each live entry of `monos` to the UI teardown
// and drops the arrays and `data`; a second one does nothing. It does not set `isDestroyed`: that is
// the owner's mark for items the teardown must skip.
// Thread: main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "script/lua_function.h"

namespace Vantor::VuiExtend {

class ScrollRectItem final : public engine::Component {
 public:
  std::vector<std::string> names;
  engine::Ref<engine::RectTransform> rectTransform;
  std::vector<engine::Ref<engine::SceneObject>> refers;
  std::vector<engine::Ref<engine::Object>> monos;
  script::LuaRef data;
  float fdata = 0.0f;
  bool isDestroyed = false;

  int Length() const { return static_cast<int>(monos.size()); }
  // The entry of `monos` named `name`; null with a warning when absent.
  engine::Object* Get(std::string_view name) const;
  // 1-based; null with a warning outside 1..Length.
  engine::Object* Get(int index) const;
  void Destroy();

 protected:
  void Awake() override;
  void OnDestroy() override { Destroy(); }
};

// The UI teardown of one item (TGUIUtils slot 15): skipped when marked destroyed or without entries.
void Destroy_ScrollRectItem(ScrollRectItem& item);

}  // namespace Vantor::VuiExtend
