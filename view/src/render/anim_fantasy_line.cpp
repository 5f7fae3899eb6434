// FantasyLineAnimation: a line with a sideways bulge, optionally facing along its path.

#include "view/render/anim_fantasy_line.h"

#include <cmath>

#include "anim_checks.h"
#include "anim_lerp.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace Vantor::View {

void FantasyLineAnimation::TweenLoadFrame() {
  TTweenAnimation::TweenLoadFrame();
  // d * sin and d * cos are the y and x parts of a flat path, here scaled by the range. From (0,
  // 0) to (3, 4) with range 0.5: d = 5, sinResult_ = 2, cosResult_ = 1.5. At curve value 1 the
  // bulge is (-2, 1.5), square to the path and half its length.
  const float theta = std::atan2(to.y - from.y, to.x - from.x);
  const float d = (to - from).magnitude();
  sinResult_ = d * std::sin(theta) * fantasyCurveRange;
  cosResult_ = d * std::cos(theta) * fantasyCurveRange;
}

void FantasyLineAnimation::TweenPlayIntervarl(float value) {
  engine::Transform* t = OwnTransform();
  const engine::Vector3 current = t->GetLocalPosition();
  // Only exactly 1 locks an axis. Both ends are overwritten with the present coordinate, so the
  // earlier ones are gone even if the axis is unlocked later.
  if (isLockAxes.x == 1.0f) from.x = to.x = current.x;
  if (isLockAxes.y == 1.0f) from.y = to.y = current.y;
  if (isLockAxes.z == 1.0f) from.z = to.z = current.z;
  const float c = fantasyCurve.Evaluate(value);
  t->SetLocalPosition(Lerp(from, to, value) + engine::Vector3(-c * sinResult_, c * cosResult_, 0));
  if (!IsLineDirection) return;
  const float frameTime = static_cast<float>(GetSceneObject()->GetWorld().GetTime().DeltaTime());
  if (frameTime <= 0.0f) return;  // no slope over no time
  const float a = fantasyCurve.Evaluate(value);
  const float b = fantasyCurve.Evaluate(value + frameTime);
  // Slope of the curve itself over one frame's time, not of the path: a rise equal to the step
  // gives 45 degrees, or -135 with mClock_ false.
  const float angle = std::atan((b - a) / frameTime) * 180.0f / 3.1415927f;
  t->SetLocalEulerAngles(engine::Vector3(0, 0, mClock_ ? angle : angle - 180.0f));
}

void RegisterFantasyLineAnimation() {
  using T = FantasyLineAnimation;
  engine::ClassBuilder<T>("FantasyLineAnimation")
      .Base<TTweenAnimation>()
      .Field("fantasyCurve", &T::fantasyCurve)
      .Property("fantasyCurveRange", [](const T& a) { return a.fantasyCurveRange; },
                [](T& a, float v) { a.fantasyCurveRange = CheckFinite("fantasyCurveRange", "value", v); })
      .Field("isLockAxes", &T::isLockAxes)
      .Field("from", &T::from)
      .Field("to", &T::to)
      .Field("IsLineDirection", &T::IsLineDirection);
}

}  // namespace Vantor::View
