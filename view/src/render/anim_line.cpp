// LineAnimation and RTLineAnimation: a straight move of the local or the anchored position.

#include "view/render/anim_line.h"

#include <stdexcept>

#include "anim_lerp.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace Vantor::View {

// A flag of exactly 1 pins its axis: from and to both take the current coordinate, so the lerp
// lands on that same value. With isLockAxes (0, 1, 0) and y at 12, only x and z move. The
// overwrite lasts, so clearing a flag later does not bring the old end points back.
void LineAnimation::LockAxes(const engine::Vector3& current, bool lockZ) {
  if (isLockAxes.x == 1.0f) from.x = to.x = current.x;
  if (isLockAxes.y == 1.0f) from.y = to.y = current.y;
  if (lockZ && isLockAxes.z == 1.0f) from.z = to.z = current.z;
}

void LineAnimation::TweenPlayIntervarl(float value) {
  engine::Transform* t = OwnTransform();
  LockAxes(t->GetLocalPosition(), true);
  t->SetLocalPosition(Lerp(from, to, value));
}

void RTLineAnimation::TweenPlayIntervarl(float value) {
  engine::RectTransform* rect = engine::RectTransform::Of(this);
  if (!rect) throw std::runtime_error("RTLineAnimation on '" + GetName() + "' needs a UI rectangle (RectTransform)");
  const engine::Vector2 anchored = rect->GetAnchoredPosition();
  // The anchored position has no z, so the z lock is off and from.z and to.z keep their values.
  LockAxes(engine::Vector3(anchored.x, anchored.y, 0), false);
  const engine::Vector3 p = Lerp(from, to, value);
  rect->SetAnchoredPosition(engine::Vector2(p.x, p.y));
}

void RegisterLineAnimation() {
  using T = LineAnimation;
  engine::ClassBuilder<T>("LineAnimation")
      .Base<TTweenAnimation>()
      .Field("isLockAxes", &T::isLockAxes)
      .Field("from", &T::from)
      .Field("to", &T::to);
}

void RegisterRTLineAnimation() { engine::ClassBuilder<RTLineAnimation>("RTLineAnimation").Base<LineAnimation>(); }

}  // namespace Vantor::View
