/*
 * Lays out the children of childRoot in a row from left to right on each Update, then fits the
 * height of rt to the tallest active child plus padding.
 */
#include "view/ui/build_lv_layout.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"

namespace Vantor::View {

void BuildLvLayout::Update() {
  engine::RectTransform* root = childRoot.Get();
  if (!root) return;
  float x = 0.0f;
  float tallest = 0.0f;
  for (engine::Transform* child : root->Children()) {
    engine::RectTransform* rect = engine::RectTransform::As(child);
    if (!rect) continue;
    rect->SetAnchoredPosition({x, 0.0f});
    const engine::Vector2 size = rect->GetSizeDelta();
    // Inactive children add no height but still take up width: an inactive 100x40 child before an
    // active 50x30 one puts the second at x 100 and gives height 30 plus padding.
    if (rect->GetSceneObject()->ActiveSelf() && size.y > tallest) tallest = size.y;
    x += size.x;
  }
  if (engine::RectTransform* own = rt.Get()) own->SetSizeDelta({own->GetSizeDelta().x, tallest + static_cast<float>(padding)});
}

void RegisterBuildLvLayout() {
  engine::ClassBuilder<BuildLvLayout>("BuildLvLayout")
      .Base<engine::Component>()
      .ContentField("childRoot", &BuildLvLayout::childRoot)
      .ContentField("padding", &BuildLvLayout::padding);
}

}  // namespace Vantor::View
