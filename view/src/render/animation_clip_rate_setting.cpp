/*
 * On Start, sets an animator's speed from FrameRate and plays AnimClipName on it, using the
 * animator placed in Anim or else one found on the same object.
 */
#include "view/render/animation_clip_rate_setting.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::View {

void AnimationClipRateSetting::Start() {
  if (!Anim) Anim = engine::Ref<engine::Animator>(GetSceneObject()->GetComponent<engine::Animator>());
  engine::Animator* animator = Anim.Get();
  // A missing animator is only logged, so the rest of the object still starts.
  if (!animator) {
    engine::Log::Warning("AnimationClipRateSetting on '" + GetName() + "' has no animator");
    return;
  }
  animator->SetSpeed(FrameRate);
  animator->Play(AnimClipName);
}

void RegisterAnimationClipRateSetting() {
  using T = AnimationClipRateSetting;
  engine::ClassBuilder<T>("AnimationClipRateSetting")
      .Base<engine::Component>()
      .ContentField("Anim", &T::Anim)
      .ContentField("FrameRate", &T::FrameRate)
      .ContentField("AnimClipName", &T::AnimClipName);
}

}  // namespace Vantor::View
