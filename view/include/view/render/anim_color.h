#pragma once
// Vantor::View::ColorAnimation: every UI graphic on its object and below it (active ones, gathered on
// first use and kept until a caller replaces the list through SetSprite) takes colour = clamped
// lerp(from, to, v): a curve above 1 stops at `to`.
// Thread: main thread only.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "view/render/anim_tween.h"

namespace Vantor::View {

class ColorAnimation : public TTweenAnimation {
 public:
  ColorAnimation() = default;

  engine::Color from{1, 1, 1, 1};
  engine::Color to{1, 1, 1, 1};

  const std::vector<engine::Ref<engine::Graphic>>& sprite();
  void SetSprite(std::vector<engine::Ref<engine::Graphic>> graphics) {
    mSprite_ = std::move(graphics);
    gathered_ = true;
  }

 protected:
  void TweenPlayIntervarl(float value) override;

 private:
  std::vector<engine::Ref<engine::Graphic>> mSprite_;
  bool gathered_ = false;
};

}  // namespace Vantor::View
