#pragma once
// TiledGridLayOut: lays the active UI rectangles among its direct children out in lines of `lineCount`
// items (columns for Horizontal, rows for Vertical), each line as wide (or tall) as its largest item,
// with padding and spacing, and can size itself to the content. It answers the layout system as an
// element (the preferred size is the content of the last pass) and is a group, so the rebuild calls
// its two calculate passes; the two SetLayout passes do nothing.
// Not visible to scripts: screens set it up, the accordion list drives it through Reposition.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {
class RectTransform;
}

namespace Vantor::View {

// Inner margins in UI units.
struct TiledPadding {
  int left = 5;
  int right = 5;
  int top = 5;
  int bottom = 5;
};

class TiledGridLayOut final : public engine::Component, public engine::ILayoutElement, public engine::ILayoutGroup {
 public:
  // Horizontal: items fill columns top to bottom, columns go left to right; Vertical: items fill rows
  // left to right, rows go top to bottom.
  enum class TileDirection { Horizontal = 0, Vertical = 1 };

  TileDirection direction = TileDirection::Horizontal;
  int lineCount = 1;
  engine::Vector2 offset{0.0f, 0.0f};
  TiledPadding padding;
  bool bKeepLine = true;
  bool bSetWithChildWidth = true;
  bool bSetWithChildHeight = true;
  float newWidth = 0.0f;
  float newHeight = 0.0f;
  float minWidth = 0.0f;
  float minHeight = 0.0f;
  float preferredWidth = 0.0f;
  float preferredHeight = 0.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
  int layoutPriority = 1;

  float width() const { return newWidth; }
  float height() const { return newHeight; }

  void Reposition();

  // The column pass (Horizontal only) and the row pass (Vertical only).
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

  float GetMinWidth() const override { return minWidth; }
  float GetPreferredWidth() const override { return preferredWidth; }
  float GetFlexibleWidth() const override { return flexibleWidth; }
  float GetMinHeight() const override { return minHeight; }
  float GetPreferredHeight() const override { return preferredHeight; }
  float GetFlexibleHeight() const override { return flexibleHeight; }
  int GetLayoutPriority() const override { return layoutPriority; }

 protected:
  void Awake() override;
  void Start() override { Reposition(); }
  void OnEnable() override { Reposition(); }
  void OnTransformChildrenChanged() override { Reposition(); }
  void OnBeforeTransformParentChanged() override { Reposition(); }

 private:
  // One pass: columns follow each other left to right (true) or rows top to bottom (false).
  void LayOutLines(bool columns);
  void FitOwnSize();
};

}  // namespace Vantor::View
