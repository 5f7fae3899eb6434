// ScaleAnimation: the local scale between two vectors.

#include "view/render/anim_scale.h"

#include "anim_lerp.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"

namespace Vantor::View {

// The lerp is not clamped, so a curve above 1 swells past the target: from 0.5 to 1 at 1.2 gives
// 1.1.
void ScaleAnimation::TweenPlayIntervarl(float value) { OwnTransform()->SetLocalScale(Lerp(from, to, value)); }

void RegisterScaleAnimation() {
  engine::ClassBuilder<ScaleAnimation>("ScaleAnimation")
      .Base<TTweenAnimation>()
      .Field("from", &ScaleAnimation::from)
      .Field("to", &ScaleAnimation::to);
}

}  // namespace Vantor::View
