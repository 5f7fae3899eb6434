// engine::LayoutRebuilder: from a marked rectangle to its layout root, queued on its World.

#include "engine/ui/layout_rebuilder.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "core/exported_classes.h"
#include "ui/layout_components.h"
#include "ui/layout_rebuild_queue.h"

namespace engine {

namespace {

RectTransform* ParentRect(const RectTransform& rect) { return dynamic_cast<RectTransform*>(rect.GetParent()); }

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->IsAlive()) return;
  RectTransform* root = rect;
  for (RectTransform* parent = ParentRect(*rect); parent && detail::HasActive<ILayoutGroup>(*parent->GetSceneObject());
       parent = ParentRect(*parent))
    root = parent;
  // A root found above is a group, so it controls its layout; the rectangle itself must show it does.
  if (root == rect && !detail::HasActive<ILayoutController>(*rect->GetSceneObject())) return;
  root->GetSceneObject()->GetWorld().System<LayoutRebuildQueue>().Mark(*root);
}

void LayoutRebuilder::MarkLayoutDirty(const Component& component) {
  if (component.IsActiveAndEnabled()) MarkLayoutForRebuild(RectTransform::Of(&component));
}

void RegisterLayoutRebuilder() {
  ClassBuilder<LayoutRebuilder>("LayoutRebuilder").Static("MarkLayoutForRebuild", &LayoutRebuilder::MarkLayoutForRebuild);
}

}  // namespace engine
