// AlphaAnimation: a canvas group's alpha, or that of every graphic below the object.

#include "view/render/anim_alpha.h"

#include "anim_checks.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"

namespace Vantor::View {

void AlphaAnimation::Awake() { canvasGroup_ = engine::Ref<engine::CanvasGroup>(GetSceneObject()->GetComponent<engine::CanvasGroup>()); }

void AlphaAnimation::Play(float frame) {
  // Forgets the graphics of the last play, so that those added or removed since are found. Done
  // before the base call, whose first step may already ask for the list.
  mSprite_.clear();
  TTweenAnimation::Play(frame);
}

const std::vector<engine::Ref<engine::Graphic>>& AlphaAnimation::sprite() {
  // Emptiness is the only mark of not yet gathered, so an object without graphics is searched
  // again on every call.
  if (mSprite_.empty())
    for (engine::Graphic* g : GetSceneObject()->GetComponentsInChildren<engine::Graphic>(true))
      mSprite_.emplace_back(g);
  return mSprite_;
}

void AlphaAnimation::TweenPlayIntervarl(float value) {
  // Not clamped: from 0.2 to 1 at value 0.25 gives 0.25 + 0.15 = 0.4, and a value past 1 goes
  // beyond `to`.
  const float alpha = to * value + (1.0f - value) * from;
  // A canvas group takes the alpha alone; the graphics are then left as they are.
  if (engine::CanvasGroup* group = canvasGroup_.Get()) {
    group->SetAlpha(alpha);
    return;
  }
  for (const auto& graphic : sprite()) {
    if (!graphic) continue;
    engine::Color c = graphic->GetColor();
    c.a = alpha;
    graphic->SetColor(c);
  }
}

void RegisterAlphaAnimation() {
  using T = AlphaAnimation;
  engine::ClassBuilder<T>("AlphaAnimation")
      .Base<TTweenAnimation>()
      .Method("Play", [](T& a) { a.Play(); })
      .Method("Play", [](T& a, float frame) { a.Play(CheckFinite("Play", "frame", frame)); })
      .Field("from", &T::from)
      .Field("to", &T::to)
      .Property("sprite", [](T& a) {
        std::vector<engine::Graphic*> out;
        for (const auto& g : a.sprite())
          if (g) out.push_back(g.Get());
        return out;
      });
}

}  // namespace Vantor::View
