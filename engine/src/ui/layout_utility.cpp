// engine::LayoutUtility: priority rules over a rectangle's layout elements.

#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/ui/layout_interfaces.h"
#include "core/exported_classes.h"
#include "ui/layout_components.h"

namespace engine {

// The value for a layout property comes from the active layout elements on one object, and the
// highest priority that gives a usable answer decides it. GetMinSize and GetPreferredSize pick the
// width or height getter for an axis and run it through this vote with a default of zero. Nothing
// is stored between calls, so each query visits the elements again.
float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*property)() const,
                                       float defaultValue) {
  if (!rect.IsAlive()) return defaultValue;
  float value = defaultValue;
  int decidingPriority = INT_MIN;
  // Needed beside the priority, because an element may itself have priority INT_MIN. Without the
  // flag its answer would be merged with the default: an answer of 3 against a default of 5 would
  // give 5.
  bool anySay = false;
  detail::VisitActive<ILayoutElement>(*rect.GetSceneObject(), [&](const ILayoutElement& element) {
    const int priority = element.GetLayoutPriority();
    if (anySay && priority < decidingPriority) return;
    const float answer = (element.*property)();
    // Negative means "no say"; a non-finite answer from content or a script is none either.
    if (!std::isfinite(answer) || answer < 0.0f) return;
    // A higher priority replaces the value even with a smaller one; equal priorities keep the
    // larger. Answers 50 at priority 0, then 20 and 30 at priority 1, give 30.
    if (!anySay || priority > decidingPriority) {
      value = answer;
      decidingPriority = priority;
      anySay = true;
    } else {
      value = std::max(value, answer);
    }
  });
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, RectTransform::Axis axis) {
  return GetLayoutProperty(rect, axis == RectTransform::Axis::Horizontal ? &ILayoutElement::GetMinWidth
                                                                         : &ILayoutElement::GetMinHeight,
                           0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
  const float preferred = GetLayoutProperty(rect, axis == RectTransform::Axis::Horizontal
                                                      ? &ILayoutElement::GetPreferredWidth
                                                      : &ILayoutElement::GetPreferredHeight,
                                            0.0f);
  // The preferred size is never below the minimum: minimum 80 and preferred 60 give 80.
  return std::max(GetMinSize(rect, axis), preferred);
}

void RegisterLayoutUtility() {
  ClassBuilder<LayoutUtility>("LayoutUtility")
      .Static("GetMinSize", &LayoutUtility::GetMinSize)
      .Static("GetPreferredSize", &LayoutUtility::GetPreferredSize);
}

}  // namespace engine
