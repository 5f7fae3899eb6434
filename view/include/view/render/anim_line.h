#pragma once
// Vantor::View::LineAnimation: local position = lerp(from, to, v). Each axis whose isLockAxes
// component is exactly 1 is first set, in from and to, to the current local position on that axis,
// so the object keeps it (a lock of 0.5 does not lock).
// Vantor::View::RTLineAnimation: the same on the UI anchored position (x and y locks only); its
// object must have a UI rectangle, else each step fails with a clear error.
// Thread: main thread only.

#include "engine/math/vector3.h"
#include "view/render/anim_tween.h"

namespace Vantor::View {

class LineAnimation : public TTweenAnimation {
 public:
  LineAnimation() = default;

  engine::Vector3 isLockAxes{0, 0, 1};
  engine::Vector3 from;
  engine::Vector3 to;

 protected:
  void TweenPlayIntervarl(float value) override;
  // Copies the current position into from and to on each locked axis (z only when lockZ).
  void LockAxes(const engine::Vector3& current, bool lockZ);
};

class RTLineAnimation : public LineAnimation {
 public:
  RTLineAnimation() = default;

 protected:
  void TweenPlayIntervarl(float value) override;
};

}  // namespace Vantor::View
