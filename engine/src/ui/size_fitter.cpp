// engine::SizeFitter: a rectangle sized to its own layout answers.

#include "engine/ui/size_fitter.h"

#include "engine/core/type_builder.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "core/exported_classes.h"

namespace engine {

void SizeFitter::SetHorizontalFit(FitMode mode) {
  if (horizontalFit_ == mode) return;
  horizontalFit_ = mode;
  LayoutRebuilder::MarkLayoutDirty(*this);
}

void SizeFitter::SetVerticalFit(FitMode mode) {
  if (verticalFit_ == mode) return;
  verticalFit_ = mode;
  LayoutRebuilder::MarkLayoutDirty(*this);
}

void SizeFitter::SetLayoutHorizontal() { Fit(RectTransform::Axis::Horizontal, horizontalFit_); }
void SizeFitter::SetLayoutVertical() { Fit(RectTransform::Axis::Vertical, verticalFit_); }

void SizeFitter::Fit(RectTransform::Axis axis, FitMode mode) {
  RectTransform* rect = RectTransform::Of(this);
  if (!rect) return;
  if (mode == FitMode::MinSize)
    rect->SetSizeWithCurrentAnchors(axis, LayoutUtility::GetMinSize(*rect, axis));
  else if (mode == FitMode::PreferredSize)
    rect->SetSizeWithCurrentAnchors(axis, LayoutUtility::GetPreferredSize(*rect, axis));
}

void SizeFitter::OnEnable() { LayoutRebuilder::MarkLayoutDirty(*this); }

// No longer active, so marked without the activity test: a group above may lay the rectangle out anew.
void SizeFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(this)); }

void SizeFitter::OnRectTransformDimensionsChange() { LayoutRebuilder::MarkLayoutDirty(*this); }

void RegisterSizeFitter() {
  using F = SizeFitter;
  ClassBuilder<F>("SizeFitter")
      .Base<Component>()
      .Property("horizontalFit", &F::GetHorizontalFit, &F::SetHorizontalFit)
      .Property("verticalFit", &F::GetVerticalFit, &F::SetVerticalFit)
      .Enum<F::FitMode>("FitMode", {{"Unconstrained", F::FitMode::Unconstrained},
                                    {"MinSize", F::FitMode::MinSize},
                                    {"PreferredSize", F::FitMode::PreferredSize}});
}

}  // namespace engine
