#pragma once
// The four passes of one layout root's rebuild (layout_interfaces.h). An exception thrown by one
// component's layout call is logged and that call skipped; the passes go on.

#include <vector>

#include "engine/ui/layout_interfaces.h"
#include "ui/layout_components.h"

namespace engine {

class RectTransform;

namespace detail {

// Stacks of the components found on the way down, kept between rebuilds so that a rebuild allocates
// nothing once they have grown.
struct LayoutScratch {
  std::vector<LayoutPart<ILayoutElement>> elements;
  std::vector<LayoutPart<ILayoutController>> controllers;
};

void RunLayoutPasses(RectTransform& root, LayoutScratch& scratch);

}  // namespace detail
}  // namespace engine
