#pragma once
// engine::LayoutUtility: a rectangle's sizes as its layout elements answer them (layout_interfaces.h).
//
// One property of a rectangle comes from the active and enabled ILayoutElements on its object:
// - among the elements with a say (an answer that is finite and not negative), those of the highest
//   priority decide, and among them the largest answer wins; an element of lower priority counts only
//   when no element above it has a say;
// - with no say at all, the property is its default (0 for every size here).
// The preferred size along an axis is at least the minimum size along it.
//
// Thread: main thread only.

#include "engine/ui/rect_transform.h"

namespace engine {

class ILayoutElement;

class LayoutUtility {
 public:
  LayoutUtility() = delete;

  static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis);
  static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis);
  // One property by the rules above; the door for layout code that needs another one (flexible sizes).
  static float GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*property)() const,
                                 float defaultValue);
};

}  // namespace engine
