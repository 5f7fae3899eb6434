#pragma once
// TUIListCircle (global): a carousel. Its `items` sit on a circle of radius `length` around `center`
// (local space), `gap` radians apart; the wheel's turn `rad` (0 .. gap x (count - 1)) follows drags,
// the position nearest to it is the selection, and after a drag or a jump the wheel eases to the
// selection for `returnTime` seconds (scaled time) and reports it through onValueChange.
//
// Layout of position i: hidden when |gap (i - currentSelected)| > pi/2, else shown with scale
// 1 - |i gap - rad| x scaleSubArg (isAutoScale), angle a = first + d (i gap - rad) (d = +1 clockwise
// flag, else -1), rotation about z by a + first (isAutoRotate: the start angle counts twice), and
// position center + length (cos a, sin a).
// Easing, each frame while easing and not dragging: rad += (currentSelected gap - rad) x t / returnTime
// with t the time since the easing began; at t >= returnTime it stops and reports a changed selection.
//
// Positions are 0-based here and 1-based for scripts (ScrollTo, RemoveAtIndex and onValueChange, as
// every list's). With no items `rad` stays 0 (the clamp applies its lower bound last). A RemoveAtIndex
// outside the list is refused with an error line. The editor's drawing aid is not built (its two fields are kept).
// Thread: main thread only.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_handlers.h"

class TUIListCircle final : public engine::Component,
                            public engine::BeginDragHandler,
                            public engine::DragHandler,
                            public engine::EndDragHandler {
 public:
  std::function<void(int)> onValueChange;
  bool clock = true;
  float first = 0.0f;
  engine::Vector2 center{500.0f, 0.0f};
  float length = 500.0f;
  engine::Vector2 dragSpeed{0.003f, 0.003f};
  float gap = 0.2f;
  bool isAutoRotate = true;
  bool isAutoScale = true;
  float scaleSubArg = 0.8f;
  float returnTime = 0.5f;
  float startMovingTime = 0.0f;
  int prevSelected = -1;
  int currentSelected = 0;
  std::vector<engine::Ref<engine::SceneObject>> items;
  bool isdrag = false;
  bool isMoving = false;
  float rad = 0.0f;
  bool isShowEditCircle = true;
  float editCubeSize = 50.0f;

  void Init(const std::vector<engine::Ref<engine::SceneObject>>& objects);
  void ScrollTo(int index);
  void Reset();
  void RemoveAtIndex(int index);
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  void Rotate();
  void ClampRad();
  void StartEasing();
  void Report();
  float Now() const;
};
