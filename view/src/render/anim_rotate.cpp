// RotateAnimation: the local Euler angles between two vectors.

#include "view/render/anim_rotate.h"

#include "anim_lerp.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

namespace Vantor::View {

// Each Euler angle is interpolated as a plain number, not along the shortest turn: from 350 to 10
// gives 180 at 0.5.
void RotateAnimation::TweenPlayIntervarl(float value) { OwnTransform()->SetLocalEulerAngles(Lerp(from, to, value)); }

void RegisterRotateAnimation() {
  engine::ClassBuilder<RotateAnimation>("RotateAnimation")
      .Base<TTweenAnimation>()
      .Field("from", &RotateAnimation::from)
      .Field("to", &RotateAnimation::to);
}

}  // namespace Vantor::View
