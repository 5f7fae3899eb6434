#pragma once
// NextRebuild: when its children change, resizes its own rectangle to the layout system's minimum or
// preferred size per axis, two frame ends later (by then the changed children have laid themselves
// out), then marks the rectangle for a layout rebuild. Each change restarts the wait, so several
// changes in one frame resize once. Not visible to scripts.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/size_fitter.h"

namespace Vantor::View {

class NextRebuild final : public engine::Component {
 public:
  using FitMode = engine::SizeFitter::FitMode;

  FitMode horizental = FitMode::Unconstrained;
  FitMode vertical = FitMode::Unconstrained;
  engine::Ref<engine::RectTransform> m_Rect;

 protected:
  void Awake() override { m_Rect = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this)); }
  void OnTransformChildrenChanged() override;

 private:
  engine::Routine RebuildAtFrameEnd();
  void Fit(engine::RectTransform& rect, engine::RectTransform::Axis axis, FitMode mode) const;

  engine::RoutineHandle pending_;
};

}  // namespace Vantor::View
