#pragma once
// TScroller: a vertical scroll offset driven by drags, without the engine's scroll view. `currentPos`
// is 0 at the top, -addMaskSize at the bottom and positive when the content is pulled past the top.
// Past either end a drag meets a rubber band of `tweenSize` (the movement shrinks by
// (1 - overshoot / tweenSize)^2); on release the offset flings on (30 x the last vertical movement) or
// snaps back, every scroll a 0.4 s value tween eased by `curveEdage`. Pulling down by half of
// `tweenSize` shows `topLoading`; releasing then calls `dealDragTopHandler` and freezes scrolling
// until FinishDragTop().
//
// The visible height `maskSize` is the component's own rectangle height, read each frame until it is
// positive. `tweenSize` becomes 0.2 x that height when it is first measured (never 0: a drag divides
// by it). Subclasses place their rows in UpdateCurrentPos.
// Thread: main thread only.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"

namespace Vantor::View {

class TScroller : public engine::Component,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
 public:
  static constexpr float kTweenSeconds = 0.4f;
  static constexpr float kFlingFactor = 30.0f;

  engine::AnimationCurve curveEdage{{engine::Keyframe(0.0f, 0.0f, 0.0f, 3.0f), engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f)}};
  float totalSize = 100.0f;
  float addMaskSize = 0.0f;
  float tweenSize = 20.0f;
  float dragSpeed = 1.0f;
  float currentPos = 0.0f;
  float maskSize = 0.0f;
  bool isTopLoading = false;
  engine::Ref<engine::SceneObject> topLoading;
  std::function<void()> dealDragTopHandler;

  virtual void SetContentSize(float size);
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override { DragEnd(&eventData); }
  virtual void UpdateCurrentPos() {}

  // Cancels this object's tweens, then moves to `pos` clamped to the bounds: over 0.4 s for any
  // positive `time`, at once otherwise. Ignored while a pull-to-load runs.
  void ScrollToPos(float pos, float time);
  void FinishDragTop() { isTopLoading = false; }
  bool IsInit() const { return isInit_; }

 protected:
  void Update() override;

 private:
  // The release: a pointer event flings, none (a content size change) only snaps back.
  void DragEnd(const engine::PointerEventData* eventData);
  void TweenTo(float target);

  bool isInit_ = false;
};

}  // namespace Vantor::View
