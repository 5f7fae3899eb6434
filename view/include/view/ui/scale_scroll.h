#pragma once
// ScaleScroll (global): turns one-finger drags over its object into move deltas with inertia and
// two-finger pinches into scale deltas, for a pannable, zoomable view that scripts drive.
//
// Per frame, only while onScrollMove and onScrollScale are set and canMove is on (Update):
// - two touches: beginPos (-1, -1), no click; when one moved and both are on the object, the distance
//   d is compared with the last (lastDis 0 takes d first) and onScrollScale gets
//   SCALE_FACOTR x (d - lastDis) x 0.02 / screenRatio;
// - one touch: a touch that begins on the object starts a drag (beginPos = lastPos); while it and its
//   start are on the object, a move reports (p - lastPos) / screenRatio (and ends clickEnable once p is
//   more than 15 from beginPos), an end starts an inertia of (p - lastPos) x 0.35 / screenRatio;
// - no touch: clickEnable on, beginPos (-1, -1); lastDis back to 0 for anything but two touches.
// After the frame's work (LateUpdate) a running inertia reports inertaVec x 0.93 and shrinks by that
// factor, stopping once it is shorter than 1.5. screenRatio = |screen| / |(1334, 750)|, taken at Start.
// "On the object": the first UI hit at the point is the object or lies below it.
// Teardown (OnDestroy; the UI teardown's slot 6; scripts): the three delegates are cleared.
// Thread: main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_data.h"

class ScaleScroll final : public engine::Component {
 public:
  static constexpr float SCALE_FACOTR = 0.05f;

  std::function<void(engine::Vector2)> onScrollMove;
  std::function<void(float)> onScrollScale;
  std::function<void(engine::SceneObject*)> onReapBtn;  // kept until teardown; nothing calls it
  bool clickEnable = true;
  bool canMove = true;
  engine::Vector2 lastPos;
  engine::Vector2 beginPos{-1.0f, -1.0f};
  engine::Vector2 inertaVec;
  bool isBeginOn = false;
  std::shared_ptr<engine::PointerEventData> pointEvent;
  std::vector<engine::RaycastResult> overList;
  float screenRatio = 1.0f;
  float lastDis = 0.0f;
  bool dragReap = false;

  void OnDestroy() override;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool IsPointerOn(const engine::Vector2& position);
  void Pinch();
  void Drag();
};

namespace Vantor::View {
// The UI teardown's slot 6 (filled when the view's exports register).
void TeardownScaleScroll(ScaleScroll& scroll);
}  // namespace Vantor::View
