#pragma once
// BuildLvLayout: every frame, lines the children of `childRoot` up side by side from x = 0 (inactive
// ones keep their place in the line) and fits its own height to the tallest active child plus
// `padding`. Not visible to scripts.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace Vantor::View {

class BuildLvLayout final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::RectTransform> childRoot;
  int padding = 10;

 protected:
  void Awake() override { rt = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this)); }
  void Update() override;
};

}  // namespace Vantor::View
