#pragma once
// engine::SizeFitter: sizes its own rectangle, per axis, to what the rectangle's layout elements answer
// (LayoutUtility): Unconstrained (0) leaves the axis alone, MinSize (1) takes the minimum size,
// PreferredSize (2) the preferred size. Any other value counts as Unconstrained. The size is set
// keeping the anchors, in the layout's SetLayout passes (a self controller: before any group on the
// same object shares the size out).
//
// Its layout is marked when it is enabled or disabled, when a mode changes and when its rectangle
// changes size. On a plain Transform it does nothing.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class SizeFitter final : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode GetHorizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode);
  FitMode GetVerticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;

 private:
  void Fit(RectTransform::Axis axis, FitMode mode);

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
