#pragma once
// engine::LayoutRebuilder: marking UI layouts for the next rebuild.
//
// A mark names the layout root of a rectangle (layout_interfaces.h): the rectangle itself when it holds
// an active layout controller, or the outermost of the unbroken chain of ancestors holding an active
// layout group; a rectangle that is neither below a group nor a controller itself has no layout, and
// its mark does nothing. Marked roots are rebuilt in the layout step of the frame's UI stage (after
// the canvases are placed), outer roots first, each once however often it was marked.
//
// Marks made before the layout step (the canvases' placement included) are rebuilt in it. Marks made
// from then on (by the rebuild itself, by the graphic rebuilds and the record after it) wait for the
// next frame, except the mark of a root that this step has still to finish (the root being rebuilt,
// or one waiting behind it): its rebuild covers the mark, so a fitter that resizes its own rectangle
// does not rebuild again next frame.
//
// Thread: main thread only.

namespace engine {

class Component;
class RectTransform;

class LayoutRebuilder {
 public:
  LayoutRebuilder() = delete;

  // Marks the layout `rect` belongs to (see above). Null or destroyed: nothing.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // For components that answer or control layout: marks the layout of their object's rectangle while
  // they are active and enabled (an inactive one has no say in it).
  static void MarkLayoutDirty(const Component& component);
};

}  // namespace engine
