#pragma once
// The interfaces through which components take part in UI layout. A component implements them beside
// engine::Component (class X : public Component, public ILayoutElement); only active and enabled
// components take part.
//
// - ILayoutElement answers sizes for its object's rectangle: minimum, preferred and flexible width and
//   height, and a priority. A negative answer means "no say" on that property: the rectangle's value
//   then comes from its other elements (LayoutUtility holds the rules). CalculateLayoutInputHorizontal
//   and ...Vertical come first in a rebuild, children before parents, so an element that sums up its
//   children (a layout group) can work its answers out from theirs.
// - ILayoutController sets sizes: SetLayoutHorizontal / SetLayoutVertical, parents before children.
//   An ILayoutSelfController sets its own rectangle (SizeFitter); an ILayoutGroup its children's.
// - ILayoutIgnorer: a rectangle that asks the layout groups above it to leave it out.
//
// A rebuild (LayoutRebuilder) starts at a layout root: the marked rectangle, or the outermost of the
// unbroken chain of ancestors above it that hold an active ILayoutGroup. It runs four passes over the
// root's subtree, horizontal first (heights may follow from widths, as wrapped text does, never the
// other way):
//   1. CalculateLayoutInputHorizontal, children before parents;
//   2. SetLayoutHorizontal, parents before children; on one object the self controllers go first, so
//      a group shares out the size its object has just been given;
//   3. and 4. the same, vertically.
// Passes 1 and 3 skip the subtree of a rectangle with no element and no group, passes 2 and 4 that of
// a rectangle with no controller: whatever lies below is its own layout root.
//
// An answering component marks its layout when an answer changes (LayoutRebuilder::MarkLayoutDirty).
// A graphic with a natural size (an image's sprite, a text's glyphs) implements ILayoutElement with
// priority 0, so that a LayoutElement (priority 1) on the same object overrides it.
//
// The getters only read: they are called while the object's components are being walked.
// Thread: main thread only.

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;

  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float GetMinWidth() const = 0;
  virtual float GetPreferredWidth() const = 0;
  virtual float GetFlexibleWidth() const = 0;
  virtual float GetMinHeight() const = 0;
  virtual float GetPreferredHeight() const = 0;
  virtual float GetFlexibleHeight() const = 0;
  virtual int GetLayoutPriority() const = 0;
};

// A graphic whose natural size is its preferred size (an image, a text): priority 0, no minimum, no
// flexible share, nothing to calculate first. It answers only the preferred width and height.
class NaturalSizeLayoutElement : public ILayoutElement {
 public:
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float GetMinWidth() const override { return 0.0f; }
  float GetFlexibleWidth() const override { return -1.0f; }
  float GetMinHeight() const override { return 0.0f; }
  float GetFlexibleHeight() const override { return -1.0f; }
  int GetLayoutPriority() const override { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;

  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

class ILayoutSelfController : public ILayoutController {};

class ILayoutGroup : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;

  virtual bool GetIgnoreLayout() const = 0;
};

}  // namespace engine
