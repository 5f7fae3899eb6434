// AnimGroup: one call for several tweens.

#include "view/render/anim_group.h"

#include "anim_checks.h"
#include "engine/core/type_builder.h"

namespace Vantor::View {

void AnimGroup::Play() {
  ForEach([](TTweenAnimation& a) {
    // Set first, so that the play starts in the new direction.
    a.isClock = true;
    a.Play(0.0f);
  });
}

void AnimGroup::Revert() {
  ForEach([](TTweenAnimation& a) {
    // The tween keeps this direction: played on its own later, it still runs backwards until Play
    // here or a script sets isClock again.
    a.isClock = false;
    a.Play(0.0f);
  });
}

void AnimGroup::Stop(int fframe) {
  // The same frame for all, whatever their lengths.
  ForEach([fframe](TTweenAnimation& a) { a.Stop(fframe); });
}

void AnimGroup::SetDelay(float delay) {
  ForEach([delay](TTweenAnimation& a) { a.delay = delay; });
}

void AnimGroup::SetDuration(float duar) {
  ForEach([duar](TTweenAnimation& a) { a.duration = duar; });
}

void RegisterAnimGroup() {
  using T = AnimGroup;
  // The checks throw before the group is touched, so a bad number cannot reach some tweens and not
  // others.
  engine::ClassBuilder<T>("AnimGroup")
      .Base<engine::Component>()
      .Field("anims", &T::anims)
      .Method("Play", &T::Play)
      .Method("Revert", &T::Revert)
      .Method("Stop", &T::Stop)
      .Method("SetDelay", [](T& g, float delay) { g.SetDelay(CheckFinite("SetDelay", "delay", delay)); })
      .Method("SetDuration", [](T& g, float duar) { g.SetDuration(CheckFinite("SetDuration", "duar", duar)); });
}

}  // namespace Vantor::View
