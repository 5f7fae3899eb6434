// ColorAnimation: the colour of the graphics below the object, clamped between two colours.

#include "view/render/anim_color.h"

#include "anim_lerp.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"

namespace Vantor::View {

const std::vector<engine::Ref<engine::Graphic>>& ColorAnimation::sprite() {
  // A flag, not the list's emptiness, marks the search as done, so an object without graphics is
  // searched once and not at every step. Graphics added below it later are not picked up.
  if (!gathered_) {
    gathered_ = true;
    for (engine::Graphic* g : GetSceneObject()->GetComponentsInChildren<engine::Graphic>(false)) mSprite_.emplace_back(g);
  }
  return mSprite_;
}

void ColorAnimation::TweenPlayIntervarl(float value) {
  // Worked out once per step; all the graphics get the same colour, whatever they had before.
  const engine::Color c = ClampedLerp(from, to, value);
  for (const auto& graphic : sprite())
    if (graphic) graphic->SetColor(c);
}

void RegisterColorAnimation() {
  using T = ColorAnimation;
  engine::ClassBuilder<T>("ColorAnimation")
      .Base<TTweenAnimation>()
      .Field("from", &T::from)
      .Field("to", &T::to)
      .Property(
          "sprite",
          [](T& a) {
            std::vector<engine::Graphic*> out;
            for (const auto& g : a.sprite())
              if (g) out.push_back(g.Get());
            return out;
          },
          [](T& a, const std::vector<engine::Graphic*>& graphics) {
            // Raw pointers from the script become Refs before they are kept, so a graphic
            // destroyed later reads as null and the step skips it.
            std::vector<engine::Ref<engine::Graphic>> held;
            for (engine::Graphic* g : graphics) held.emplace_back(g);
            a.SetSprite(std::move(held));
          });
}

}  // namespace Vantor::View
