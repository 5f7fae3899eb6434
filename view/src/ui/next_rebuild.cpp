/*
 * Fits a RectTransform to its preferred or minimum size after its children change. Each change
 * restarts a routine that waits for two frame ends, so a burst of changes leads to one resize,
 * followed by a mark for layout rebuild.
 */
#include "view/ui/next_rebuild.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"

namespace Vantor::View {

void NextRebuild::OnTransformChildrenChanged() {
  // Nothing is scheduled without a rect or while the object is inactive in the hierarchy.
  if (!m_Rect.Get() || !GetSceneObject()->ActiveInHierarchy()) return;
  if (pending_.IsRunning()) StopRoutine(pending_);
  pending_ = StartRoutine(RebuildAtFrameEnd());
}

engine::Routine NextRebuild::RebuildAtFrameEnd() {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  if (engine::RectTransform* rect = m_Rect.Get()) {
    // Width goes before height, because the height of wrapped content can depend on the width.
    Fit(*rect, engine::RectTransform::Axis::Horizontal, horizental);
    Fit(*rect, engine::RectTransform::Axis::Vertical, vertical);
    engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
  }
  pending_ = {};
}

// Modes other than these two leave the size on that axis alone.
void NextRebuild::Fit(engine::RectTransform& rect, engine::RectTransform::Axis axis, FitMode mode) const {
  if (mode == FitMode::PreferredSize) {
    rect.SetSizeWithCurrentAnchors(axis, engine::LayoutUtility::GetPreferredSize(rect, axis));
  } else if (mode == FitMode::MinSize) {
    rect.SetSizeWithCurrentAnchors(axis, engine::LayoutUtility::GetMinSize(rect, axis));
  }
}

void RegisterNextRebuild() {
  engine::ClassBuilder<NextRebuild>("NextRebuild")
      .Base<engine::Component>()
      .ContentField("horizental", &NextRebuild::horizental)
      .ContentField("vertical", &NextRebuild::vertical);
}

}  // namespace Vantor::View
