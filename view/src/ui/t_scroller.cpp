/*
 * Scrolls content vertically through one number, currentPos, which is 0 at the top and
 * -addMaskSize at the end. Drags move it directly, against growing resistance past an edge, and
 * DragEnd tweens it back inside or adds a fling. A pull past the top can start a load, and while
 * isTopLoading is set, drags, releases and ScrollToPos leave the position alone.
 */
#include "view/ui/t_scroller.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "script/call_reported.h"

namespace Vantor::View {

namespace {

float OwnHeight(const engine::Component& component) {
  const engine::RectTransform* rect = engine::RectTransform::Of(&component);
  return rect ? rect->GetRect().height : 0.0f;
}

}  // namespace

void TScroller::Update() {
  // The height can still be zero in early frames, so measuring is retried each frame until it is
  // positive.
  if (maskSize > 0.0f) return;
  maskSize = OwnHeight(*this);
  if (maskSize <= 0.0f) return;
  SetContentSize(totalSize);
  UpdateCurrentPos();
}

void TScroller::SetContentSize(float size) {
  totalSize = size;
  if (maskSize <= 0.0f) {
    const float measured = OwnHeight(*this);
    maskSize = measured;
    // Only a real height gives the rubber band its length: a zero one would make every drag past an
    // edge divide 0 by 0.
    if (measured > 0.0f) {
      isInit_ = true;
      tweenSize = 0.2f * measured;
    }
  }
  // The scrollable distance: content 1200 in a mask of 500 gives 700. Content shorter than the
  // mask makes it negative.
  addMaskSize = totalSize - maskSize;
  DragEnd(nullptr);
}

void TScroller::OnBeginDrag(engine::PointerEventData&) {}

void TScroller::OnDrag(engine::PointerEventData& eventData) {
  if (isTopLoading) return;
  const float dy = eventData.delta.y;
  const float c = currentPos;
  float overshoot = 0.0f;
  // Only a drag that leads further out counts as overshoot; dragging back inwards meets no
  // resistance.
  if (dy < 0.0f && c > 0.0f) overshoot = c;
  else if (dy > 0.0f && addMaskSize < -c) overshoot = -c - addMaskSize;
  // The cap keeps resistance between 0 and 1. With tweenSize 100 and an overshoot of 30 it is 0.7,
  // so the drag moves at 0.49 of its speed; at 100 it stops.
  const float m = std::min(overshoot, tweenSize);
  if (engine::SceneObject* indicator = topLoading.Get()) {
    indicator->SetActive(false);
    if (currentPos >= tweenSize * 0.5f) indicator->SetActive(true);
  }
  const float resistance = 1.0f - m / tweenSize;
  currentPos -= resistance * resistance * dy * dragSpeed;
  UpdateCurrentPos();
}

void TScroller::DragEnd(const engine::PointerEventData* eventData) {
  engine::SceneObject* indicator = topLoading.Get();
  // The active indicator doubles as the sign that the pull went far enough to load.
  if (indicator && indicator->ActiveSelf()) {
    indicator->SetActive(false);
    if (dealDragTopHandler) {
      // Set before the call, so a change made to the flag during the call survives and is seen by
      // the check below.
      isTopLoading = true;
      script::CallReported(dealDragTopHandler);
    }
  }
  if (isTopLoading) return;
  if (currentPos > 0.0f) {
    TweenTo(0.0f);
  } else if (addMaskSize < -currentPos) {
    // The min sends short content to the top: addMaskSize -200 would otherwise give the target
    // 200.
    TweenTo(std::min(0.0f, -addMaskSize));
  } else if (eventData) {
    // Inside the bounds here, so -addMaskSize <= 0.
    TweenTo(std::clamp(currentPos - kFlingFactor * eventData->delta.y, -addMaskSize, 0.0f));
  }
}

void TScroller::TweenTo(float target) {
  engine::Ref<TScroller> self(this);
  engine::Tween::Value(GetSceneObject(), currentPos, target, kTweenSeconds)
      .SetEase(curveEdage)
      .OnUpdate([self](float value) {
        if (TScroller* scroller = self.Get()) {
          scroller->currentPos = value;
          scroller->UpdateCurrentPos();
        }
      });
}

void TScroller::ScrollToPos(float pos, float time) {
  if (isTopLoading) return;
  // A tween still running would overwrite the new position on its next step.
  engine::Tween::Cancel(GetSceneObject());
  // The inner min keeps the lower bound from exceeding the upper one, which std::clamp does not
  // allow.
  const float target = std::clamp(pos, std::min(0.0f, -addMaskSize), 0.0f);
  // A positive time selects a tween lasting kTweenSeconds; otherwise the position jumps.
  if (time > 0.0f) {
    TweenTo(target);
    return;
  }
  currentPos = target;
  UpdateCurrentPos();
}

void RegisterTScroller() {
  using T = TScroller;
  engine::ClassBuilder<T>("TScroller")
      .Base<engine::Component>()
      .Field("curveEdage", &T::curveEdage)
      .Field("currentPos", &T::currentPos)
      .Field("maskSize", &T::maskSize)
      .Field("topLoading", &T::topLoading)
      .Property("dealDragTopHandler", [](const T& t) { return t.dealDragTopHandler; },
                [](T& t, std::function<void()> fn) { t.dealDragTopHandler = std::move(fn); })
      .Method("FinishDragTop", &T::FinishDragTop)
      .Method("SetContentSize", &T::SetContentSize)
      .Method("OnBeginDrag", &T::OnBeginDrag)
      .Method("OnDrag", &T::OnDrag)
      .Method("OnEndDrag", &T::OnEndDrag)
      .Method("ScrollToPos", &T::ScrollToPos);
}

}  // namespace Vantor::View
