#pragma once
// Vantor::View::AnimGroup: drives several tweens at once. Play runs each forward from the start,
// Revert each backward from its end, Stop stops each at a frame; SetDelay and SetDuration set every
// member. Members that have been destroyed are skipped; an empty group does nothing.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "view/render/anim_tween.h"

namespace Vantor::View {

class AnimGroup : public engine::Component {
 public:
  AnimGroup() = default;

  std::vector<engine::Ref<TTweenAnimation>> anims;

  void Play();
  void Revert();
  void Stop(int fframe);
  void SetDelay(float delay);
  void SetDuration(float duar);

 private:
  template <class F>
  void ForEach(F&& f) {
    for (const auto& anim : anims)
      if (TTweenAnimation* a = anim.Get()) f(*a);
  }
};

}  // namespace Vantor::View
