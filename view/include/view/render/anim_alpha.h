#pragma once
// Vantor::View::AlphaAnimation: fades its object: alpha = to * v + (1 - v) * from, unclamped (a curve
// above 1 takes the alpha above 1). With a canvas group on the object (looked up once, when it is
// created) the group's alpha is set (the group itself keeps it within 0..1); without one, every UI
// graphic on the object and below it, inactive ones included, takes the alpha and keeps its colour.
// Each Play(float) forgets the cached graphics, so objects added since are found.
// Unlike the other tweens it does not play on creation (its created hook only finds the group).
// Thread: main thread only.

#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "view/render/anim_tween.h"

namespace Vantor::View {

class AlphaAnimation : public TTweenAnimation {
 public:
  AlphaAnimation() = default;

  float from = 1.0f;
  float to = 0.0f;

  using TTweenAnimation::Play;
  void Play(float frame) override;
  // The cached graphics, gathered when none are cached.
  const std::vector<engine::Ref<engine::Graphic>>& sprite();
  engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }

 protected:
  void Awake() override;
  void TweenPlayIntervarl(float value) override;

 private:
  std::vector<engine::Ref<engine::Graphic>> mSprite_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace Vantor::View
