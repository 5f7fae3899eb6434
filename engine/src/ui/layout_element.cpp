// engine::LayoutElement: hand-set layout answers; every change marks the layout.

#include "engine/ui/layout_element.h"

#include "engine/core/type_builder.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "core/exported_classes.h"

namespace engine {

// The common path of the setters below. T is deduced from both arguments, so a field and its
// setter's parameter must have exactly the same type. The template is defined in this source file,
// so its uses belong here too.
template <class T>
void LayoutElement::Change(T& slot, T value) {
  // Writing the same value again costs no rebuild.
  if (slot == value) return;
  slot = value;
  // Marked after the store, so a rebuild reads the new value.
  LayoutRebuilder::MarkLayoutDirty(*this);
}

void LayoutElement::SetIgnoreLayout(bool value) { Change(ignoreLayout_, value); }
void LayoutElement::SetMinWidth(float value) { Change(minWidth_, value); }
void LayoutElement::SetPreferredWidth(float value) { Change(preferredWidth_, value); }
void LayoutElement::SetFlexibleWidth(float value) { Change(flexibleWidth_, value); }
void LayoutElement::SetMinHeight(float value) { Change(minHeight_, value); }
void LayoutElement::SetPreferredHeight(float value) { Change(preferredHeight_, value); }
void LayoutElement::SetFlexibleHeight(float value) { Change(flexibleHeight_, value); }
void LayoutElement::SetLayoutPriority(int value) { Change(layoutPriority_, value); }

// Its answers count again from now on, so the sizes made without them are out of date.
void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutDirty(*this); }

// No longer active, so marked without the activity test: the layout must drop its answers.
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(this)); }

// Marks while the element still hangs under its old parent, whose layout has to close the gap.
void LayoutElement::OnBeforeTransformParentChanged() { LayoutRebuilder::MarkLayoutDirty(*this); }

// The second mark, made under the new parent, whose layout has to make room.
void LayoutElement::OnTransformParentChanged() { LayoutRebuilder::MarkLayoutDirty(*this); }

void RegisterLayoutElement() {
  using E = LayoutElement;
  // Bound to the setters and not to the fields, so a write through a property marks the layout as
  // well.
  ClassBuilder<E>("LayoutElement")
      .Base<Component>()
      .Property("ignoreLayout", &E::GetIgnoreLayout, &E::SetIgnoreLayout)
      .Property("minWidth", &E::GetMinWidth, &E::SetMinWidth)
      .Property("preferredWidth", &E::GetPreferredWidth, &E::SetPreferredWidth)
      .Property("flexibleWidth", &E::GetFlexibleWidth, &E::SetFlexibleWidth)
      .Property("minHeight", &E::GetMinHeight, &E::SetMinHeight)
      .Property("preferredHeight", &E::GetPreferredHeight, &E::SetPreferredHeight)
      .Property("flexibleHeight", &E::GetFlexibleHeight, &E::SetFlexibleHeight)
      .Property("layoutPriority", &E::GetLayoutPriority, &E::SetLayoutPriority);
}

}  // namespace engine
