// MatAlphaAnimation, MatColorAnimation, MatUVAnimation: values of a renderer's instance material.

#include "view/render/anim_material.h"

#include <stdexcept>

#include "anim_lerp.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "texture_offset.h"

namespace Vantor::View {

// Searches the object for a renderer once, on the first step and only if none was set; a failed
// search is not repeated. render is still read on each call, so one assigned later is picked up. A
// missing renderer or material throws, so the caller always gets a valid reference.
engine::Material& MaterialTarget::InstanceMaterial(const engine::Component& self) {
  if (!lookedUp) {
    lookedUp = true;
    if (!render) render = engine::Ref<engine::Renderer>(self.GetSceneObject()->GetComponent<engine::Renderer>());
  }
  engine::Renderer* renderer = render.Get();
  if (!renderer) throw std::runtime_error(std::string(self.TypeName()) + " on '" + self.GetName() + "' has no renderer");
  engine::Material* material = renderer->GetMaterial();
  if (!material)
    throw std::runtime_error(std::string(self.TypeName()) + " on '" + self.GetName() + "': its renderer has no material");
  return *material;
}

void MatAlphaAnimation::TweenPlayIntervarl(float value) {
  engine::Material& material = target.InstanceMaterial(*this);
  const float a = Lerp(from, to, value);
  material.SetColor("_AddColor", engine::Color(a, a, a, material.GetColor("_AddColor").a));
}

// The colour lerp is clamped, so a curve that overshoots 1 holds at to.
void MatColorAnimation::TweenPlayIntervarl(float value) { target.InstanceMaterial(*this).SetColor("_Color", ClampedLerp(from, to, value)); }

// The offset follows the curved position, not elapsed time: uSpeed 2 at value 0.5 gives u = 1.
void MatUVAnimation::TweenPlayIntervarl(float value) {
  SetTextureOffset(target.InstanceMaterial(*this), propertyName, engine::Vector2(uSpeed * value, vSpeed * value));
}

namespace {

// `render` as scripts see it: the renderer set, or the one found on the object.
template <class T>
void RenderProperty(engine::ClassBuilder<T>& builder) {
  // Reads null until the first tween step if no renderer was set, since the search runs there.
  builder.Property(
      "render", [](const T& a) { return a.target.render.Get(); },
      [](T& a, engine::Renderer* r) { a.target.render = engine::Ref<engine::Renderer>(r); });
}

}  // namespace

void RegisterMatAlphaAnimation() {
  // The builder is a named variable because RenderProperty must add to the same class
  // registration.
  engine::ClassBuilder<MatAlphaAnimation> builder("MatAlphaAnimation");
  builder.Base<TTweenAnimation>()
      .Field("from", &MatAlphaAnimation::from)
      .Field("to", &MatAlphaAnimation::to);
  RenderProperty(builder);
}

void RegisterMatColorAnimation() {
  engine::ClassBuilder<MatColorAnimation> builder("MatColorAnimation");
  builder.Base<TTweenAnimation>()
      .Field("from", &MatColorAnimation::from)
      .Field("to", &MatColorAnimation::to);
  RenderProperty(builder);
}

void RegisterMatUVAnimation() {
  using T = MatUVAnimation;
  engine::ClassBuilder<T> builder("MatUVAnimation");
  builder.Base<TTweenAnimation>()
      .Field("from", &T::from)
      .Field("to", &T::to)
      .Field("uSpeed", &T::uSpeed)
      .Field("vSpeed", &T::vSpeed)
      .Field("propertyName", &T::propertyName);
  RenderProperty(builder);
}

}  // namespace Vantor::View
